// The solving of a coupled block from a set of iteration variables: every
// function left with one unknown variable is solved for it, until none is.
//
// A block here is square: functions 0 .. n-1, each holding some of the
// variables 0 .. n-1 (earlier blocks' variables are known and left out).
// What the propagation reaches does not depend on the order in which the
// functions are taken: a variable becomes known once some function holds
// it and otherwise only known variables. When it stalls, the variables still
// unknown are met by every function in none or in at least two of them (a
// fort): no set of iteration variables that misses them all can be solved.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kiv {

// A square block: the variables of each function, numbered 0 .. n-1.
struct BloqueDesgarro {
    std::int32_t variables = 0;
    std::vector<std::vector<std::int32_t>> funciones;
};

// A function solved for a variable: (function, variable), block numbering.
using PasoDesgarro = std::pair<std::int32_t, std::int32_t>;

// The propagation's state, changed step by step and undone to a mark. It
// keeps a reference to the block, which must outlive it. Every
// entry it touches counts one unit of work (Trabajo), so that a search can
// be bounded by work and not by time.
class Propagacion {
public:
    explicit Propagacion(const BloqueDesgarro& bloque);

    // Every variable unknown again, no function solved.
    void Reiniciar();
    // Makes `variables` known as iteration variables (those already known
    // are skipped), all of them first, then propagates.
    void Conocer(std::span<const std::int32_t> variables);
    void Conocer(std::int32_t variable) { Conocer(std::span<const std::int32_t>(&variable, 1)); }

    bool Completa() const { return conocidas_ == static_cast<std::int32_t>(conocida_.size()); }
    bool Conocida(std::int32_t variable) const { return conocida_[U(variable)] != 0; }
    bool Resuelta(std::int32_t funcion) const { return resuelta_[U(funcion)] != 0; }
    // Unknown variables the function still holds.
    std::int32_t Desconocidas(std::int32_t funcion) const { return desconocidas_[U(funcion)]; }
    std::int32_t Resueltas() const { return static_cast<std::int32_t>(pasos_.size()); }
    // The unknown variables, ascending.
    std::vector<std::int32_t> VariablesDesconocidas() const;
    // The functions solved so far, in the order they were solved.
    const std::vector<PasoDesgarro>& Pasos() const { return pasos_; }
    const BloqueDesgarro& Bloque() const { return bloque_; }
    std::span<const std::int32_t> FuncionesDe(std::int32_t variable) const
    {
        return {funcionesDe_.data() + inicio_[U(variable)], U(inicio_[U(variable) + 1] - inicio_[U(variable)])};
    }

    // Undo: Deshacer(Marca()) brings the state back to where Marca was taken.
    std::size_t Marca() const { return rastro_.size(); }
    void Deshacer(std::size_t marca);

    std::int64_t Trabajo() const { return trabajo_; }
    void Sumar(std::int64_t trabajo) { trabajo_ += trabajo; }

private:
    static std::size_t U(std::int32_t i) { return static_cast<std::size_t>(i); }
    void Marcar(std::int32_t variable, std::int32_t funcion);
    void Propagar();

    const BloqueDesgarro& bloque_;
    std::vector<std::int32_t> inicio_; // variables + 1 offsets into funcionesDe_
    std::vector<std::int32_t> funcionesDe_;
    std::vector<char> conocida_;
    std::vector<char> resuelta_;
    std::vector<std::int32_t> desconocidas_;
    std::vector<std::int32_t> cola_; // functions that had one unknown left when queued
    std::vector<PasoDesgarro> pasos_;
    // Variables made known, with the function that solved each (-1 for an
    // iteration variable), in order.
    std::vector<PasoDesgarro> rastro_;
    std::int32_t conocidas_ = 0;
    std::int64_t trabajo_ = 0;
};

} // namespace kiv

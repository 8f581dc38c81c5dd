// Rows and matrices against a plain model: vectors scanned from the front,
// without indexes. Seeded random sequences of operations run on both
// and every observable is compared after each one: lookups, listings,
// `Columnas`, the rows holding each key, and the error raised, if any.
//
// Keys and Ids come from small ranges, so duplicates, absent keys and bad
// positions are frequent; lists grow past the length where an index is kept
// and shrink again, so that indexes are built, kept up and dropped.
#include "core/Objetos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace kiv {
namespace {

// --- the model ---------------------------------------------------------------

namespace modelo {

// Entries in order, with no key twice: the methods that add or overwrite search the whole vector
// first. Everything is found by scanning, so there is no second structure that could fall out of
// step.
struct Fila {
    std::int32_t id = 0;
    std::vector<TElemento> e;

    std::int32_t Count() const { return static_cast<std::int32_t>(e.size()); }

    std::int32_t Buscar(std::int32_t clave) const
    {
        for (std::int32_t i = 0; i < Count(); ++i)
            if (e[static_cast<std::size_t>(i)].Clave == clave) return i;
        return -1;
    }
    // The limit is itself allowed. Reading and writing pass Count() - 1, inserting passes Count(),
    // since the end is a valid place to insert. For an empty row the first limit is -1 and each
    // position is refused. The callers index right after this, so ErrorIndice must not return.
    void Verificar(std::int32_t posicion, std::int32_t limite) const
    {
        if (posicion < 0 || posicion > limite) ErrorIndice(posicion);
    }
    TElemento Leer(std::int32_t p) const
    {
        Verificar(p, Count() - 1);
        return e[static_cast<std::size_t>(p)];
    }
    void Escribir(std::int32_t p, TElemento x)
    {
        // The position is checked before the key, the reverse of Insertar. When both are bad the
        // order decides which error is raised, and the tests compare the errors.
        Verificar(p, Count() - 1);
        const std::int32_t donde = Buscar(x.Clave);
        // A key may be written over itself. With keys 5 and 7, writing key 7 at position 1 only
        // changes its value, while writing it at position 0 would put it there twice and throws.
        if (donde != -1 && donde != p) throw EElementoDuplicado("Error en insertar elemento.");
        e[static_cast<std::size_t>(p)] = x;
    }
    void Agregar(TElemento x)
    {
        if (Buscar(x.Clave) != -1) throw EElementoDuplicado("Error en agregar elemento.");
        e.push_back(x);
    }
    void Insertar(std::int32_t p, TElemento x)
    {
        // The text is compared with that of the real row, so its spelling counts.
        if (Buscar(x.Clave) != -1) throw EElementoDuplicado("Error en isertar elemento.");
        Verificar(p, Count());
        e.insert(e.begin() + p, x);
    }
    // Adds to what the row holds instead of replacing it, and takes over the id first. A duplicate
    // stops it midway with the earlier entries kept: copying keys 3, 1, 4 into a row of 1, 2
    // leaves 1, 2, 3, the new id and an error.
    void Copiar(const Fila& origen)
    {
        id = origen.id;
        const std::int32_t cuenta = origen.Count();
        for (std::int32_t i = 0; i < cuenta; ++i) Agregar(origen.Leer(i));
    }
    void Quitar(std::int32_t clave)
    {
        const std::int32_t p = Buscar(clave);
        // An absent key is no error; removing a present one moves the later entries down by one.
        if (p != -1) e.erase(e.begin() + p);
    }
};

// Rows in order, no Id twice, plus a row of columns whose Valor counts the rows holding each key.
// Contar and Descontar keep the counts in step with the rows, and a key stays in it only while
// some row has it.
struct Matriz {
    std::vector<Fila> filas;
    // The id is compared with that of the real `Columnas`, so it is part of what must match.
    Fila columnas{-1, {}};

    std::int32_t NumFilas() const { return static_cast<std::int32_t>(filas.size()); }

    std::int32_t BuscarFila(std::int32_t id) const
    {
        for (std::int32_t i = 0; i < NumFilas(); ++i)
            if (filas[static_cast<std::size_t>(i)].id == id) return i;
        return -1;
    }
    const Fila& LaFila(std::int32_t p) const
    {
        if (p < 0 || p >= NumFilas()) ErrorIndice(p);
        return filas[static_cast<std::size_t>(p)];
    }
    // A key seen for the first time goes to the end, so the columns stand in order of first
    // appearance. Rows with keys 1, 2 and 2, 3 give (1,1)(2,2)(3,1); taking the first row out
    // again leaves (2,1)(3,1).
    void Contar(const Fila& f)
    {
        for (const TElemento& x : f.e) {
            const std::int32_t p = columnas.Buscar(x.Clave);
            if (p == -1) columnas.e.push_back({x.Clave, 1});
            else ++columnas.e[static_cast<std::size_t>(p)].Valor;
        }
    }
    void Descontar(const Fila& f)
    {
        for (const TElemento& x : f.e) {
            // Not checked for -1: the row must have been counted before, which holds for each row
            // stored in the matrix.
            const std::int32_t p = columnas.Buscar(x.Clave);
            if (--columnas.e[static_cast<std::size_t>(p)].Valor == 0) columnas.e.erase(columnas.e.begin() + p);
        }
    }
    void AgregarFila(const Fila& f)
    {
        if (BuscarFila(f.id) != -1) throw EElementoDuplicado("Error en isertar fila.");
        filas.push_back(f);
        Contar(f);
    }
    void InsertarFila(std::int32_t p, const Fila& f)
    {
        // The Id is checked before the position, so a repeated Id at a bad position raises the
        // duplicate error. Nothing is changed until both checks have passed.
        if (BuscarFila(f.id) != -1) throw EElementoDuplicado("Error en isertar fila.");
        if (p < 0 || p > NumFilas()) ErrorIndice(p);
        filas.insert(filas.begin() + p, f);
        Contar(f);
    }
    // Adds to the rows already there and stops at the first Id they contain, keeping those added
    // before it. Copying a matrix that has rows onto itself therefore fails at its first row.
    void Copiar(const Matriz& origen)
    {
        const std::int32_t cuenta = origen.NumFilas();
        for (std::int32_t i = 0; i < cuenta; ++i) AgregarFila(origen.LaFila(i));
    }
    void QuitarFila(std::int32_t id)
    {
        const std::int32_t p = BuscarFila(id);
        if (p == -1) return;
        // Must come before the erase, as it reads the row in place.
        Descontar(filas[static_cast<std::size_t>(p)]);
        filas.erase(filas.begin() + p);
    }
    void QuitarColumna(std::int32_t clave)
    {
        // With an unknown key nothing happens at all, and even empty rows stay.
        if (columnas.Buscar(clave) == -1) return;
        std::int32_t i = 0;
        while (i < NumFilas()) {
            Fila& f = filas[static_cast<std::size_t>(i)];
            f.Quitar(clave);
            // Rows without entries are dropped, including those that were empty before and never
            // had the key. After an erase the next row has moved into position i, so i stays. No
            // other count needs changing, because a dropped row has no other keys left.
            if (f.Count() == 0) filas.erase(filas.begin() + i);
            else ++i;
        }
        columnas.Quitar(clave);
    }
    void Restar(const Matriz& otra)
    {
        if (otra.NumFilas() == 0) return;
        // Both loops read the counts afresh on each turn, which matters when a matrix is
        // subtracted from itself, as the random operations sometimes do. Of rows 1, 2 and 3, the
        // first turn removes 1, the second finds 3 at position 1 and removes it, and the loop ends
        // with 2 left. The columns are then walked in the same way.
        for (std::int32_t i = 0; i < otra.NumFilas(); ++i) QuitarFila(otra.LaFila(i).id);
        const Fila& cols = otra.columnas;
        for (std::int32_t i = 0; i < cols.Count(); ++i) QuitarColumna(cols.Leer(i).Clave);
    }
    // For each key 0 .. claves-1, the Ids of the rows holding it, in order.
    std::vector<std::vector<std::int32_t>> FilasPorColumna(std::int32_t claves) const
    {
        std::vector<std::vector<std::int32_t>> porClave(static_cast<std::size_t>(claves));
        for (const Fila& f : filas)
            for (const TElemento& x : f.e)
                if (x.Clave >= 0 && x.Clave < claves) porClave[static_cast<std::size_t>(x.Clave)].push_back(f.id);
        return porClave;
    }
};

} // namespace modelo

// --- comparison --------------------------------------------------------------

constexpr std::int32_t kClaves = 40; // keys 0 .. 39; lists of more than 16 keep an index
constexpr std::int32_t kIds = 36;

// What an operation ended with: nothing, or the error's type and text.
std::string Desenlace(const std::function<void()>& accion)
{
    try {
        accion();
        return "ok";
    } catch (const Exception& e) {
        // typeid on the reference gives the type actually thrown, so two errors with the same text
        // but different types still differ. Exceptions that do not derive from Exception pass
        // through and fail the test.
        return std::string(typeid(e).name()) + ": " + e.what();
    }
}

std::string Texto(const std::vector<TElemento>& elementos)
{
    std::ostringstream s;
    for (const TElemento& e : elementos) s << "(" << e.Clave << "," << e.Valor << ")";
    return s.str();
}

// The first difference between a row and its model, or "". Every key of
// the model is looked up; with `todas`, so are the absent keys around them.
std::string Diferencia(const TFila& real, const modelo::Fila& m, bool todas, bool contiguo)
{
    // Entries are read one at a time through Leer; the span from Elementos is asked for only with
    // `contiguo`, so most comparisons do without it.
    std::vector<TElemento> leidos;
    leidos.reserve(m.e.size());
    for (std::int32_t i = 0; i < real.Count(); ++i) leidos.push_back(real.Leer(i));
    if (real.Id() != m.id || leidos != m.e)
        return "row " + std::to_string(real.Id()) + " " + Texto(leidos) + " model " + std::to_string(m.id) + " " +
               Texto(m.e);
    // One slot for each key from -1 to kClaves, shifted by one: key -1 is slot 0 and key 40 is
    // slot 41.
    std::vector<bool> presente(kClaves + 2);
    for (std::int32_t j = 0; j < m.Count(); ++j) {
        const std::int32_t k = m.e[static_cast<std::size_t>(j)].Clave;
        // The exact position is required, so an index left pointing at a neighbour after a removal
        // is noticed.
        if (real.Buscar(k) != j) return "Buscar(" + std::to_string(k) + ") in " + Texto(m.e);
        if (k >= -1 && k <= kClaves) presente[static_cast<std::size_t>(k + 1)] = true;
    }
    // Keys -1 and 40 are never drawn, so they test absence just outside the range even when the
    // row holds many keys.
    for (std::int32_t k = -1; todas && k <= kClaves; ++k)
        if (!presente[static_cast<std::size_t>(k + 1)] && real.Buscar(k) != -1)
            return "Buscar(" + std::to_string(k) + ") = " + std::to_string(real.Buscar(k)) + " in " + Texto(m.e);
    if (contiguo) {
        const auto span = real.Elementos();
        if (!std::ranges::equal(span, m.e)) return "Elementos " + Texto({span.begin(), span.end()});
    }
    return "";
}

// The same for a matrix; rows are searched for absent keys only along with
// `contiguo`, as that is slow. With `porColumna`, the rows holding each key
// too.
std::string Diferencia(const TMatriz& real, const modelo::Matriz& m, bool contiguo, bool porColumna)
{
    // Compared first, so that the loop below asks both sides only for rows they have.
    if (real.NumFilas() != m.NumFilas())
        return "NumFilas " + std::to_string(real.NumFilas()) + " model " + std::to_string(m.NumFilas());
    for (std::int32_t i = 0; i < m.NumFilas(); ++i) {
        const std::string d = Diferencia(real.Fila(i), m.LaFila(i), contiguo, contiguo);
        if (!d.empty()) return "at " + std::to_string(i) + ": " + d;
    }
    // The Ids -1 and 36 lie just outside those ever given to a row.
    for (std::int32_t id = -1; id <= kIds; ++id)
        if (real.BuscarFila(id) != m.BuscarFila(id)) return "BuscarFila(" + std::to_string(id) + ")";
    if (real.NumColumnas() != m.columnas.Count()) return "NumColumnas";
    // Covers the count of each key and the order of the columns as well as the keys themselves.
    const std::string d = Diferencia(real.Columnas(), m.columnas, true, contiguo);
    if (!d.empty()) return "Columnas: " + d;
    if (!porColumna) return "";
    const auto porClave = m.FilasPorColumna(kClaves);
    for (std::int32_t k = -1; k <= kClaves; ++k) {
        const bool enRango = k >= 0 && k < kClaves;
        if (real.FilasConColumna(k) != (enRango ? porClave[static_cast<std::size_t>(k)] : std::vector<std::int32_t>{}))
            return "FilasConColumna(" + std::to_string(k) + ")";
    }
    return "";
}

// --- random sequences --------------------------------------------------------

class Secuencia {
public:
    // With one standard library the seed fixes the whole run, so a reported seed and step can be
    // replayed. Adding, dropping or moving a draw changes everything that follows it.
    explicit Secuencia(std::uint32_t semilla) : azar_(semilla) {}

    std::int32_t Entre(std::int32_t desde, std::int32_t hasta) // both included
    {
        return std::uniform_int_distribution<std::int32_t>(desde, hasta)(azar_);
    }
    bool Cada(std::int32_t n) { return Entre(1, n) == 1; }
    // Braces evaluate from left to right, so the key is drawn before the value.
    TElemento Elemento() { return {Entre(0, kClaves - 1), Entre(-5, 5)}; }

    // Growing phases add more than they remove, shrinking phases the other
    // way, so lists cross the indexed length both ways.
    bool Agrega()
    {
        // The direction flips about once in 120 calls. While growing three calls in four add,
        // while shrinking one in four.
        if (Cada(120)) creciendo_ = !creciendo_;
        return Entre(1, 4) <= (creciendo_ ? 3 : 1);
    }

private:
    std::mt19937 azar_;
    bool creciendo_ = true;
};

// The two vectors run in parallel: position i of each is the same row, and each operation has to
// be applied to both.
struct Filas {
    std::vector<TFila> reales;
    std::vector<modelo::Fila> modelos;
};

// One row operation on row `i` of the pool; returns its description.
std::string OperarFila(Secuencia& s, Filas& pool, std::size_t i, std::string& real, std::string& modelo)
{
    TFila& f = pool.reales[i];
    modelo::Fila& m = pool.modelos[i];
    const TElemento e = s.Elemento();
    // From one below the first position to one past Count, so both bad ends occur. Count itself is
    // valid for Insertar but not for Leer or Escribir.
    const std::int32_t p = s.Entre(-1, m.Count() + 1);
    const std::string en = " row " + std::to_string(i);
    const std::string x = "(" + std::to_string(e.Clave) + "," + std::to_string(e.Valor) + ")";
    if (s.Agrega()) {
        switch (s.Entre(0, 2)) {
        case 0:
            real = Desenlace([&] { f.Agregar(e); });
            modelo = Desenlace([&] { m.Agregar(e); });
            return "Agregar " + x + en;
        case 1:
            real = Desenlace([&] { f.Insertar(p, e); });
            modelo = Desenlace([&] { m.Insertar(p, e); });
            return "Insertar " + std::to_string(p) + " " + x + en;
        default:
            real = Desenlace([&] { f.Escribir(p, e); });
            modelo = Desenlace([&] { m.Escribir(p, e); });
            return "Escribir " + std::to_string(p) + " " + x + en;
        }
    }
    // Thirteen equal chances: one copies, one clears or falls through to reading, one reads, and
    // the other ten remove a key.
    switch (s.Entre(0, 12)) {
    case 0: {
        const auto j = static_cast<std::size_t>(s.Entre(0, static_cast<std::int32_t>(pool.reales.size()) - 1));
        // j may be i, so a row is also copied onto itself. When a duplicate stops the copy, the
        // half-filled row is part of what must match.
        real = Desenlace([&] { f.Copiar(pool.reales[j]); });
        modelo = Desenlace([&] { m.Copiar(pool.modelos[j]); });
        return "Copiar row " + std::to_string(j) + " into" + en;
    }
    case 1:
        if (s.Cada(3)) {
            f.Vaciar();
            m.e.clear();
            return "Vaciar" + en;
        }
        [[fallthrough]];
    case 2: {
        TElemento leido;
        real = Desenlace([&] { leido = f.Leer(p); });
        modelo = Desenlace([&] { (void)m.Leer(p); });
        // Two successful reads can still give different entries. Replacing the outcome makes the
        // caller's comparison fail.
        if (real == "ok" && leido != m.Leer(p)) real = "read another entry";
        return "Leer " + std::to_string(p) + en;
    }
    default:
        // Run outside Desenlace, as removing an absent key must not raise anything; `real` and
        // `modelo` keep the "ok" the caller put in.
        f.Quitar(e.Clave);
        m.Quitar(e.Clave);
        return "Quitar " + std::to_string(e.Clave) + en;
    }
}

TEST(FilaContraModelo, RandomOperationsMatchAPlainScan)
{
    for (const std::uint32_t semilla : {1U, 2U, 3U, 4U}) {
        Secuencia s(semilla);
        Filas pool;
        for (std::int32_t id = 0; id < 3; ++id) {
            pool.reales.emplace_back(id);
            pool.modelos.push_back({id, {}});
        }
        for (int paso = 0; paso < 3000; ++paso) {
            const auto i = static_cast<std::size_t>(s.Entre(0, 2));
            std::string real = "ok";
            std::string modelo = "ok";
            const std::string op = OperarFila(s, pool, i, real, modelo);
            SCOPED_TRACE("seed " + std::to_string(semilla) + ", step " + std::to_string(paso) + ": " + op);
            // Outcomes are compared at every step, even when the look at the state below is
            // skipped.
            ASSERT_EQ(real, modelo);
            // Looking is slow, so the state is compared after some of the
            // steps only.
            if (!s.Cada(3)) continue;
            ASSERT_EQ(Diferencia(pool.reales[i], pool.modelos[i], true, s.Cada(4)), "");
        }
    }
}

// Paired by position like the rows of the pool.
struct Matrices {
    std::vector<TMatriz> reales;
    std::vector<modelo::Matriz> modelos;
};

// A row to add to a matrix: a fresh one, mostly short, or a copy of one of
// the pool's rows, index and all.
std::pair<TFila, modelo::Fila> FilaNueva(Secuencia& s, const Filas& pool)
{
    // Pool rows have Ids 0 to 2, since copying only passes those among them, so these additions
    // often meet an Id already taken.
    if (s.Cada(4)) {
        const auto j = static_cast<std::size_t>(s.Entre(0, static_cast<std::int32_t>(pool.reales.size()) - 1));
        return {pool.reales[j], pool.modelos[j]};
    }
    const std::int32_t id = s.Entre(0, kIds - 1);
    TFila f(id);
    modelo::Fila m{id, {}};
    // One row in eight may have up to 24 entries, enough to pass the 16 beyond which an index is
    // kept; the rest have at most 4. A length of 0 gives an empty row, which a matrix accepts.
    const std::int32_t largo = s.Cada(8) ? s.Entre(0, 24) : s.Entre(0, 4);
    for (std::int32_t k = 0; k < largo; ++k) {
        const TElemento e = s.Elemento();
        // Repeated keys are skipped, so neither Agregar can throw here and the row may end up
        // shorter than `largo`.
        if (m.Buscar(e.Clave) != -1) continue;
        f.Agregar(e);
        m.Agregar(e);
    }
    return {f, m};
}

// One matrix operation on matrix `i`; returns its description.
std::string OperarMatriz(Secuencia& s, Matrices& ms, const Filas& pool, std::size_t i, std::string& real,
                         std::string& modelo)
{
    TMatriz& r = ms.reales[i];
    modelo::Matriz& m = ms.modelos[i];
    const std::int32_t p = s.Entre(-1, m.NumFilas() + 1);
    const auto j = static_cast<std::size_t>(s.Entre(0, static_cast<std::int32_t>(ms.reales.size()) - 1));
    const std::string en = " matrix " + std::to_string(i);
    // Copying, subtracting and clearing change many rows at once and are kept rare, about one step
    // in 25 to 60, so that matrices have time to fill.
    if (s.Cada(25)) {
        real = Desenlace([&] { r.Copiar(ms.reales[j]); });
        modelo = Desenlace([&] { m.Copiar(ms.modelos[j]); });
        return "Copiar matrix " + std::to_string(j) + " into" + en;
    }
    if (s.Cada(30)) {
        real = Desenlace([&] { r.Restar(ms.reales[j]); });
        modelo = Desenlace([&] { m.Restar(ms.modelos[j]); });
        return "Restar matrix " + std::to_string(j) + " from" + en;
    }
    if (s.Cada(60)) {
        r.Vaciar();
        // The default member values apply, so the empty columns row gets its id of -1 back.
        m = {};
        return "Vaciar" + en;
    }
    if (s.Agrega()) {
        auto [fila, datos] = FilaNueva(s, pool);
        const std::string que = " row " + std::to_string(datos.id) + " " + Texto(datos.e);
        if (s.Cada(2)) {
            real = Desenlace([&] { r.AgregarFila(fila); });
            modelo = Desenlace([&] { m.AgregarFila(datos); });
            return "AgregarFila" + que + en;
        }
        real = Desenlace([&] { r.InsertarFila(p, fila); });
        modelo = Desenlace([&] { m.InsertarFila(p, datos); });
        return "InsertarFila " + std::to_string(p) + que + en;
    }
    // One chance in five each for removing a column and for reading a row, three in five for
    // removing a row by Id.
    switch (s.Entre(0, 4)) {
    case 0: {
        const std::int32_t clave = s.Entre(0, kClaves - 1);
        r.QuitarColumna(clave);
        m.QuitarColumna(clave);
        return "QuitarColumna " + std::to_string(clave) + en;
    }
    case 1:
        // Only the outcome for this position matters here; the contents of the rows are compared
        // by Diferencia.
        real = Desenlace([&] { (void)r.Fila(p); });
        modelo = Desenlace([&] { (void)m.LaFila(p); });
        return "Fila " + std::to_string(p) + en;
    default: {
        const std::int32_t id = s.Entre(0, kIds - 1);
        r.QuitarFila(id);
        m.QuitarFila(id);
        return "QuitarFila " + std::to_string(id) + en;
    }
    }
}

TEST(MatrizContraModelo, RandomOperationsMatchAPlainScan)
{
    for (const std::uint32_t semilla : {11U, 12U, 13U, 14U}) {
        Secuencia s(semilla);
        Filas pool;
        Matrices ms;
        for (std::int32_t id = 0; id < 3; ++id) {
            pool.reales.emplace_back(id);
            pool.modelos.push_back({id, {}});
            ms.reales.emplace_back();
            ms.modelos.emplace_back();
        }
        for (int paso = 0; paso < 3000; ++paso) {
            std::string real = "ok";
            std::string modelo = "ok";
            std::string op;
            // Serves as the position of a row or of a matrix; there are three of each.
            const auto i = static_cast<std::size_t>(s.Entre(0, 2));
            // The pool's rows change too, so that changed rows get copied in.
            const bool deFila = s.Cada(3);
            // A matrix that took a copy of this row earlier must not change with it. If it did,
            // the next comparison of that matrix would show it.
            if (deFila) op = OperarFila(s, pool, i, real, modelo);
            else op = OperarMatriz(s, ms, pool, i, real, modelo);
            SCOPED_TRACE("seed " + std::to_string(semilla) + ", step " + std::to_string(paso) + ": " + op);
            ASSERT_EQ(real, modelo);
            if (!s.Cada(3)) continue; // as for rows, not every step is looked at
            const bool contiguo = s.Cada(4);
            if (deFila) {
                ASSERT_EQ(Diferencia(pool.reales[i], pool.modelos[i], true, contiguo), "");
            } else {
                // The last draw happens only on this path, and it too is part of the sequence the
                // seed fixes.
                ASSERT_EQ(Diferencia(ms.reales[i], ms.modelos[i], contiguo, s.Cada(3)), "");
            }
        }
    }
}

} // namespace
} // namespace kiv

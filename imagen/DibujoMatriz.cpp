/*
 * Builds the matrix picture in load order or in a run's order. Both ways first give each function
 * a row and each variable a column, then name the axes, and only then append the marks, whose
 * coordinates are looked up in the finished placement. For a run, the placing pass also records
 * the roles of functions and variables, which later decide the class of each mark. Marking before
 * the placement is complete would give coordinates of -1.
 */
#include "imagen/DibujoMatriz.h"

#include "imagen/TextosImagen.h"

#include <cstddef>

namespace kiv {

namespace {

// Positions in the picture handed out in order, each function (or variable)
// placed once.
class Colocacion {
public:
    // A position of -1 means not placed yet. posicion_ maps id to place and orden_ maps place to
    // id, so each must remain the inverse of the other.
    explicit Colocacion(std::int32_t cuenta) : posicion_(static_cast<std::size_t>(cuenta), -1) {}

    void Colocar(std::int32_t id)
    {
        // The first placing wins and ids out of range are dropped: placing 3, 1, 3 leaves orden_
        // as {3, 1}, with 3 at place 0 and 1 at place 1.
        if (id < 0 || id >= Cuenta() || posicion_[id] >= 0) return;
        posicion_[id] = static_cast<std::int32_t>(orden_.size());
        orden_.push_back(id);
    }
    // The ones not yet placed, last, in position order.
    void Completar()
    {
        // Relies on Colocar skipping what is placed; afterwards every id has a position and
        // Colocados() equals Cuenta().
        for (std::int32_t id = 0; id < Cuenta(); ++id) Colocar(id);
    }
    std::int32_t Colocados() const { return static_cast<std::int32_t>(orden_.size()); }
    // Unchecked: the id must lie in [0, Cuenta()).
    std::int32_t Posicion(std::int32_t id) const { return posicion_[id]; }
    const std::vector<std::int32_t>& Orden() const { return orden_; }

private:
    std::int32_t Cuenta() const { return static_cast<std::int32_t>(posicion_.size()); }

    std::vector<std::int32_t> posicion_;
    std::vector<std::int32_t> orden_;
};

void Nombrar(DibujoMatriz& dibujo, const SistemaEcuaciones& sistema, const Colocacion& filas,
             const Colocacion& columnas, const ResultadoCorrida* corrida)
{
    // These counts are the full axes only because both callers run Completar first.
    dibujo.filas = filas.Colocados();
    dibujo.columnas = columnas.Colocados();
    dibujo.nombresFilas.reserve(filas.Orden().size());
    // Walking Orden() makes entry k the name of row k. With a run the ids may go past the loaded
    // list, so the name is resolved through the run instead of indexing the list directly.
    for (std::int32_t id : filas.Orden())
        dibujo.nombresFilas.push_back(corrida ? NombreFuncion(*corrida, sistema.Funciones, id) : sistema.Funciones[id]);
    dibujo.nombresColumnas.reserve(columnas.Orden().size());
    for (std::int32_t id : columnas.Orden())
        dibujo.nombresColumnas.push_back(corrida ? NombreVariable(*corrida, sistema.Variables, id)
                                                 : sistema.Variables[id]);
}

const char* Titulo(MetodoCorrida metodo)
{
    switch (metodo) {
    case MetodoCorrida::MD: return textos_imagen::kOrdenMD;
    case MetodoCorrida::SHIteracion: return textos_imagen::kOrdenSHIteracion;
    case MetodoCorrida::SHSubsistemas: return textos_imagen::kOrdenSHSubsistemas;
    case MetodoCorrida::MI: return textos_imagen::kOrdenMI;
    }
    // Reached only by a value outside the enumeration; a method added to it needs its own case
    // above or its picture has no title.
    return "";
}

void Marcar(DibujoMatriz& dibujo, std::int32_t fila, std::int32_t columna, ClaseMarca clase)
{
    dibujo.marcas.push_back({fila, columna, clase});
    // The class is used as an index, so the enumerators must stay contiguous from 0 and below
    // kNumClasesMarca.
    dibujo.clases[static_cast<int>(clase)] = true;
}

// What the run made of each function and variable, by position.
struct Papeles {
    std::vector<std::int32_t> variableDeIteracion; // SH, by function: the variable an It function sets, or -1
    std::vector<bool> decision; // SH, by variable
    std::vector<bool> iteracion; // MI, by variable: a block's iteration variable
    std::vector<bool> verificacion; // MI, by function: a block's verification function
};

// Marks `ids` in `papel`, where they fall inside it.
void Senalar(std::vector<bool>& papel, const std::vector<std::int32_t>& ids)
{
    for (std::int32_t id : ids)
        if (id >= 0 && id < static_cast<std::int32_t>(papel.size())) papel[static_cast<std::size_t>(id)] = true;
}

// Places one subsystem's functions and variables, recording its blocks and
// the roles the run gave them.
void ColocarSubsistema(const SubsistemaCorrida& subsistema, DibujoMatriz& dibujo, Colocacion& filas,
                       Colocacion& columnas, Papeles& papeles)
{
    // The starting corner is noted before anything is placed, since the subsystem's extent is
    // measured at the end as a difference.
    const std::int32_t fila0 = filas.Colocados(), columna0 = columnas.Colocados();
    for (const BloqueCorrida& bloque : subsistema.bloques) {
        const std::int32_t f = filas.Colocados(), c = columnas.Colocados();
        for (std::int32_t id : bloque.funciones) filas.Colocar(id);
        for (std::int32_t id : bloque.variables) columnas.Colocar(id);
        // The size counts what was newly placed, not the lengths of the lists: starting at row 5
        // with three new functions, Colocados() is 8 and the block is 3 rows high. An id placed
        // earlier adds nothing.
        dibujo.bloques.push_back({f, c, filas.Colocados() - f, columnas.Colocados() - c});
    }
    // A torn block lists its verification functions and iteration variables
    // last: they make its border.
    for (const DesgarroCorrida& desgarro : subsistema.desgarros) {
        // Only roles are recorded here; the positions come from the block lists placed above.
        Senalar(papeles.iteracion, desgarro.iteracion);
        Senalar(papeles.verificacion, desgarro.verificacion);
    }
    for (const AsignacionCorrida& a : subsistema.asignaciones) {
        // Row and column advance together, so new pairs run down a diagonal from the subsystem's
        // corner.
        filas.Colocar(a.funcion);
        columnas.Colocar(a.variable);
        if (a.tipo == AsignacionCorrida::Tipo::Iteracion &&
            a.funcion < static_cast<std::int32_t>(papeles.variableDeIteracion.size()))
            papeles.variableDeIteracion[a.funcion] = a.variable;
    }
    // These take columns but no rows: 4 new assignments and 2 new decision variables make a
    // subsystem of 4 rows by 6 columns.
    for (std::int32_t id : subsistema.variablesDecision) {
        columnas.Colocar(id);
        if (id < static_cast<std::int32_t>(papeles.decision.size())) papeles.decision[id] = true;
    }
    dibujo.subsistemas.push_back({fila0, columna0, filas.Colocados() - fila0, columnas.Colocados() - columna0});
}

void MarcarFila(DibujoMatriz& dibujo, std::int32_t id, const std::vector<std::int32_t>& claves, const Colocacion& filas,
                const Colocacion& columnas, const Papeles& papeles)
{
    // The id and the keys index the role tables unchecked, so they must be positions within the
    // counts that sized them.
    const std::int32_t fila = filas.Posicion(id);
    for (std::int32_t clave : claves) {
        // Later tests override earlier ones, so their order is the precedence: an iteration
        // variable used by a verification function first becomes Iteracion and ends as
        // Verificacion.
        ClaseMarca clase = ClaseMarca::Incidencia;
        if (papeles.decision[clave]) clase = ClaseMarca::Decision;
        if (papeles.iteracion[clave]) clase = ClaseMarca::Iteracion;
        // Where the border's rows and columns cross, the row's colour, as
        // the higher class takes a pixel.
        if (papeles.verificacion[id]) clase = ClaseMarca::Verificacion;
        // Only the cell of the variable that the function sets is changed; its other incidences
        // keep their class. The -1 of ordinary functions matches no key, as keys are not negative.
        if (papeles.variableDeIteracion[id] == clave) clase = ClaseMarca::Iteracion;
        Marcar(dibujo, fila, columnas.Posicion(clave), clase);
    }
}

} // namespace

DibujoMatriz DibujoEnOrdenDeCarga(const SistemaEcuaciones& sistema)
{
    const TMatriz& matriz = sistema.MatrizIncidencia;
    Colocacion filas(sistema.Funciones.Count()), columnas(sistema.Variables.Count());
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i) filas.Colocar(matriz.Fila(i).Id());
    for (const TElemento& e : matriz.Columnas().Elementos()) columnas.Colocar(e.Clave);
    // Functions without a row and variables that Columnas() does not list still get a place, at
    // the end.
    filas.Completar();
    columnas.Completar();

    DibujoMatriz dibujo;
    dibujo.titulo = textos_imagen::kOrdenDeCarga;
    Nombrar(dibujo, sistema, filas, columnas, nullptr);
    // Counted first so that the marks are reserved once.
    std::size_t incidencias = 0;
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i)
        incidencias += static_cast<std::size_t>(matriz.Fila(i).Count());
    dibujo.marcas.reserve(incidencias);
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i) {
        const TFila& fila = matriz.Fila(i);
        for (const TElemento& e : fila.Elementos())
            Marcar(dibujo, filas.Posicion(fila.Id()), columnas.Posicion(e.Clave), ClaseMarca::Incidencia);
    }
    // An empty system gets no subsystem rectangle.
    if (dibujo.filas > 0 || dibujo.columnas > 0) dibujo.subsistemas.push_back({0, 0, dibujo.filas, dibujo.columnas});
    return dibujo;
}

DibujoMatriz DibujoDeCorrida(const SistemaEcuaciones& sistema, const ResultadoCorrida& corrida)
{
    // Added names continue the loaded numbering: 100 loaded and 3 added give 103 rows, ids 100 to
    // 102 being the added ones.
    const std::int32_t numFunciones =
        corrida.funcionesCargadas + static_cast<std::int32_t>(corrida.funcionesAgregadas.size());
    const std::int32_t numVariables =
        corrida.variablesCargadas + static_cast<std::int32_t>(corrida.variablesAgregadas.size());
    Colocacion filas(numFunciones), columnas(numVariables);
    const auto porFuncion = static_cast<std::size_t>(numFunciones),
               porVariable = static_cast<std::size_t>(numVariables);
    // Filled by position, so the order must match the members: by function, by variable, by
    // variable, by function.
    Papeles papeles{std::vector<std::int32_t>(porFuncion, -1), std::vector<bool>(porVariable, false),
                    std::vector<bool>(porVariable, false), std::vector<bool>(porFuncion, false)};

    DibujoMatriz dibujo;
    dibujo.titulo = Titulo(corrida.metodo);
    // Every subsystem is placed before any mark is made, because a row of the matrix may use
    // variables placed by another subsystem.
    for (const SubsistemaCorrida& subsistema : corrida.subsistemas)
        ColocarSubsistema(subsistema, dibujo, filas, columnas, papeles);
    // What is left over goes after the last subsystem and lies outside all the rectangles.
    filas.Completar();
    columnas.Completar();
    Nombrar(dibujo, sistema, filas, columnas, &corrida);

    const TMatriz& matriz = sistema.MatrizIncidencia;
    std::vector<std::int32_t> claves;
    for (std::int32_t i = 0; i < matriz.NumFilas(); ++i) {
        const TFila& fila = matriz.Fila(i);
        claves.clear();
        for (const TElemento& e : fila.Elementos()) claves.push_back(e.Clave);
        MarcarFila(dibujo, fila.Id(), claves, filas, columnas, papeles);
    }
    // The loop above covers only the loaded matrix; the added functions' rows come from the run's
    // own record.
    for (const auto& [id, variables] : corrida.filasAgregadas)
        MarcarFila(dibujo, id, variables, filas, columnas, papeles);
    // A verification variable is no incidence of its function: the pair is
    // marked where the MFX matrix puts it.
    for (const SubsistemaCorrida& subsistema : corrida.subsistemas)
        for (const AsignacionCorrida& a : subsistema.asignaciones)
            if (a.tipo == AsignacionCorrida::Tipo::Verificacion)
                Marcar(dibujo, filas.Posicion(a.funcion), columnas.Posicion(a.variable), ClaseMarca::Verificacion);
    return dibujo;
}

} // namespace kiv

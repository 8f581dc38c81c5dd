/*
 * Loads small equation-system files and checks what a caller can see afterwards: the result, the
 * messages, the two name lists, the rows and Columnas. Bytes usually go through a temporary file
 * into a Carga, whose matrix holds positions in its two lists, so a row only means something
 * beside the lists of the same load. Expected rows are therefore mostly written by name, which
 * keeps them independent of where sorting places each name. A failed load is checked as closely as
 * a good one, because what was gathered before the error stays in the objects. Number conversion
 * and the reported line of a failure are tested directly from text in memory.
 */
#include "input/LeerSistema.h"

#include "tests/DatosReales.h"

#include "core/Archivos.h"
#include "core/ComparadorNombres.h"
#include "input/LectorTexto.h"
#include "tests/ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kiv {
namespace {

namespace fs = std::filesystem;

using Nombres = std::vector<std::string>;

using prueba::Raiz;

// A file in the temporary folder, removed when the object goes.
class ArchivoTemporal {
public:
    explicit ArchivoTemporal(const std::string& bytes)
    {
        // The process id keeps test programs running at the same time apart, and the counter keeps
        // files of one process apart, so two live objects do not share a path.
        static int contador = 0;
        ruta_ = (fs::temp_directory_path() /
                 ("kiv_leer_" + std::to_string(::getpid()) + "_" + std::to_string(++contador) + ".txt"))
                    .string();
        CrearArchivo(ruta_, bytes);
    }
    ~ArchivoTemporal()
    {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ignorado;
        fs::remove(ruta_, ignorado);
    }
    // A copy would hold the same path, and the first of the two to go would remove the file under
    // the other.
    ArchivoTemporal(const ArchivoTemporal&) = delete;
    ArchivoTemporal& operator=(const ArchivoTemporal&) = delete;
    const std::string& ruta() const { return ruta_; }

private:
    std::string ruta_;
};

// The three objects of a load and what the loader said.
struct Carga {
    // Both lists get the same comparator, so functions and variables follow the same rules of
    // order and case.
    explicit Carga(const ComparadorNombres& comparador = Raiz()) : variables(comparador), funciones(comparador) {}

    // Nothing is cleared first: messages are appended and the lists and matrix keep what they
    // hold, so each load needs a fresh Carga.
    void Desde(const std::string& ruta)
    {
        fallo =
            LeerSistema(ruta, matriz, variables, funciones, [this](const std::string& m) { mensajes.push_back(m); });
    }
    void DeBytes(const std::string& bytes)
    {
        // The file lives only until this method returns; the checks that follow see just what the
        // load left in the objects.
        const ArchivoTemporal archivo(bytes);
        Desde(archivo.ruta());
    }

    TMatriz matriz;
    TListaNombres variables;
    TListaNombres funciones;
    // True means failure, as the loader returns it, so a good load is asserted with ASSERT_FALSE.
    bool fallo = false;
    Nombres mensajes;
};

// Gives the names by position, the same numbers that rows use as Id and Clave.
Nombres NombresDe(const TListaNombres& lista)
{
    Nombres r;
    for (std::int32_t i = 0; i < lista.Count(); ++i) r.push_back(lista[i]);
    return r;
}

// A row by names: "function: 'variable'=value ...".
std::string Describir(const TFila& fila, const Carga& c)
{
    // Id is looked up among the functions and Clave among the variables. The quotes show blanks
    // that belong to a name: key 0 with value 2 in a list starting with " a" comes out as ' a'=2.
    std::string r = c.funciones[fila.Id()] + ":";
    for (const TElemento& e : fila.Elementos()) r += " '" + c.variables[e.Clave] + "'=" + std::to_string(e.Valor);
    return r;
}

// Rows come in the order of the matrix, which is that of the blocks in the file and not that of
// the sorted function list.
Nombres FilasDe(const Carga& c)
{
    Nombres r;
    for (std::int32_t i = 0; i < c.matriz.NumFilas(); ++i) r.push_back(Describir(c.matriz.Fila(i), c));
    return r;
}

// Keeps the raw keys in stored order, unsorted, so a test can tell a wrong position or order from
// a wrong name.
std::vector<std::pair<int, int>> EntradasDe(const TFila& fila)
{
    std::vector<std::pair<int, int>> r;
    for (const TElemento& e : fila.Elementos()) r.emplace_back(e.Clave, e.Valor);
    return r;
}

TEST(LeerSistema, WholeExample)
{
    Carga c;
    c.DeBytes("F2\r\n1 b\r\n0 a\r\n\r\nF1\r\n2 a\r\n");

    ASSERT_FALSE(c.fallo) << testing::PrintToString(c.mensajes);
    EXPECT_TRUE(c.mensajes.empty());
    EXPECT_EQ(NombresDe(c.funciones), (Nombres{"F1", "F2"}));
    EXPECT_EQ(NombresDe(c.variables), (Nombres{" a", " b"}));
    ASSERT_EQ(c.matriz.NumFilas(), 2);
    // F2 comes first in the file but second in the sorted list, so row 0 has Id 1.
    EXPECT_EQ(c.matriz.Fila(0).Id(), 1);
    EXPECT_EQ(EntradasDe(c.matriz.Fila(0)), (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));
    EXPECT_EQ(c.matriz.Fila(1).Id(), 0);
    EXPECT_EQ(EntradasDe(c.matriz.Fila(1)), (std::vector<std::pair<int, int>>{{0, 2}}));
    // Columnas lists variables as they first appear, b (1) before a (0), and its value counts
    // rows: a is in both, though its number in F2 is 0.
    EXPECT_EQ(EntradasDe(c.matriz.Columnas()), (std::vector<std::pair<int, int>>{{1, 1}, {0, 2}}));
}

TEST(LeerSistema, ListsLeaveSortedModeAfterLoading)
{
    Carga c;
    c.DeBytes("F2\r\n1 b\r\n\r\nF1\r\n2 a\r\n");
    ASSERT_FALSE(c.fallo);
    EXPECT_FALSE(c.variables.Ordenada());
    EXPECT_FALSE(c.funciones.Ordenada());

    // Positions are final: a later name goes to the end, even a duplicate.
    c.variables.Agregar(" A");
    EXPECT_EQ(NombresDe(c.variables), (Nombres{" a", " b", " A"}));
    // The lookup ignores case and gives the first match, " a" at 0, not the " A" just appended at
    // 2.
    EXPECT_EQ(c.variables.Buscar(" A"), 0);
}

struct Caso {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* nombre;
    // Line ends matter and are written out. In "F1\n1 a\n\nF2\n1 b\n" the lone LFs end lines, but
    // the empty line does not close the block, so F2 is taken for a number and the load fails.
    std::string bytes;
    std::string error; // "" when the load succeeds
    // In list order, not file order: two empty lines at the end of a file add a function with the
    // empty name, which sorts before F1.
    Nombres funciones;
    Nombres variables;
    // In file order and in the form of Describir; after a failure, the rows finished before it.
    Nombres filas;
};

// Without this, gtest would print the struct as raw bytes. It is found through the namespace of
// Caso, so it has to stay in it.
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

class CasosDeArchivo : public testing::TestWithParam<Caso> {};

TEST_P(CasosDeArchivo, LoadsOrFailsWithItsState)
{
    const Caso& caso = GetParam();
    Carga c;
    c.DeBytes(caso.bytes);

    if (caso.error.empty()) {
        EXPECT_FALSE(c.fallo);
        EXPECT_TRUE(c.mensajes.empty()) << testing::PrintToString(c.mensajes);
        EXPECT_FALSE(c.funciones.Ordenada());
        EXPECT_FALSE(c.variables.Ordenada());
    } else {
        EXPECT_TRUE(c.fallo);
        // Comparing the whole list also checks that the failure is told once, with nothing before
        // or after it.
        EXPECT_EQ(c.mensajes, Nombres{"Error. " + caso.error});
        // Sorted mode is left only by a load that succeeds; after an error the lists still place
        // and compare names as during reading.
        EXPECT_TRUE(c.funciones.Ordenada());
        EXPECT_TRUE(c.variables.Ordenada());
    }
    EXPECT_EQ(NombresDe(c.funciones), caso.funciones);
    EXPECT_EQ(NombresDe(c.variables), caso.variables);
    EXPECT_EQ(FilasDe(c), caso.filas);
}

// Found in the first pass, which gathers names, so the cases with this error expect no rows. Names
// read before the bad number stay: "3x d" in F2 leaves F1, F2 and the variables a, b, c.
const std::string kInvalido = "Invalid numeric input";
// Numbers must lie from 0 to 10, which is checked only when rows are built, after all names are
// read. With 11 in the second of three blocks, the lists hold the names of all three, but only the
// first row exists. A malformed number further down is therefore reported before an earlier 11.
const std::string kRango = "Range check error";
// A function name may appear once in the whole file, ignoring case: f1 after F1 stops the first
// pass.
const std::string kDuplicadoFuncion = "String list does not allow duplicates";
// A variable may appear once in a block but in many blocks. The first pass lets " x" after " X" go
// by, as the list ignores it; building the row then fails, so the rows of earlier blocks remain.
const std::string kDuplicadoVariable = "Error en agregar elemento.";
// Given before any name is added, so both lists stay empty. One name is enough to avoid it: "F1"
// alone loads with one entry of empty name and value 0.
const std::string kSinEcuaciones = "El archivo no contiene ecuaciones.";

// clang-format off
// clang-format off
INSTANTIATE_TEST_SUITE_P(LeerSistema, CasosDeArchivo, testing::Values(
    // How blocks and files end.
    Caso{"UltimoBloqueSinFinDeLinea", "F1\r\n1 a\r\n\r\nF2\r\n2 b", "",
         {"F1", "F2"}, {" a", " b"}, {"F1: ' a'=1", "F2: ' b'=2"}},
    Caso{"UltimoBloqueConFinDeLinea", "F1\r\n1 a\r\n\r\nF2\r\n2 b\r\n", "",
         {"F1", "F2"}, {" a", " b"}, {"F1: ' a'=1", "F2: ' b'=2"}},
    Caso{"UnaLineaVaciaAlFinal", "F1\r\n1 a\r\n\r\n", "",
         {"F1"}, {" a"}, {"F1: ' a'=1"}},
    Caso{"DosLineasVaciasAlFinal", "F1\r\n1 a\r\n\r\n\r\n", "",
         {"", "F1"}, {"", " a"}, {"F1: ' a'=1", ": ''=0"}},
    // A file without equations is refused; the rules would read one of the
    // empty name.
    Caso{"ArchivoVacio", "", kSinEcuaciones, {}, {}, {}},
    Caso{"SoloBlancos", " \r\n\t\r\n\x1A", kSinEcuaciones, {}, {}, {}},
    Caso{"NombreDeFuncionAlFinal", "F1\r\n1 a\r\n\r\nF2\r\n", "",
         {"F1", "F2"}, {"", " a"}, {"F1: ' a'=1", "F2: ''=0"}},
    Caso{"NombreDeFuncionSinFinDeLinea", "F1", "", {"F1"}, {""}, {"F1: ''=0"}},
    Caso{"FuncionSinVariables", "F1\r\n\r\nF2\r\n1 a\r\n", kInvalido, {"F1"}, {}, {}},
    Caso{"FuncionSinVariablesSeguidaDeUnNumero", "F1\r\n\r\n7\r\n1 a", "",
         {"F1"}, {"", " a"}, {"F1: ''=7 ' a'=1"}},
    Caso{"LineaVaciaAlPrincipio", "\r\nF1\r\n1 a\r\n", kInvalido, {""}, {}, {}},
    Caso{"DosLineasVaciasEntreBloques", "F1\r\n1 a\r\n\r\n\r\nF2\r\n1 b\r\n", kInvalido,
         {"", "F1"}, {" a"}, {}},
    Caso{"LineaVaciaAntesDeLaPrimeraVariable", "F1\r\n\r\n\r\n1 a\r\n2 b", "",
         {"F1"}, {" a", " b"}, {"F1: ' a'=1 ' b'=2"}},
    Caso{"LineaDeBlancosEntreVariables", "F1\r\n1 a\r\n \t \r\n2 b\r\n", "",
         {"F1"}, {" a", " b"}, {"F1: ' a'=1 ' b'=2"}},
    Caso{"LineaDeBlancosNoCierraElBloque", "F1\r\n1 a\r\n  \r\n\r\nF2\r\n1 b\r\n", kInvalido,
         {"F1"}, {" a"}, {}},
    Caso{"LineasConLFSolo", "F1\n1 a\n\nF2\n1 b\n", kInvalido, {"F1"}, {" a"}, {}},
    Caso{"UnBloqueConLFSolo", "F1\n1 a\n2 b\n", "", {"F1"}, {" a", " b"}, {"F1: ' a'=1 ' b'=2"}},
    Caso{"CRSoloEsUnCaracterComun", "F\r1\r\n2 a\rb\r\n3 a", "",
         {"F\r1"}, {" a", " a\rb"}, {"F\r1: ' a\rb'=2 ' a'=3"}},
    Caso{"CtrlZCierraElBloqueYElArchivo", "F1\r\n1 a\r\n\x1A" "F2\r\n1 b\r\n", "",
         {"F1"}, {" a"}, {"F1: ' a'=1"}},
    Caso{"CtrlZTrasLineaVacia", "F1\r\n1 a\r\n\r\n\x1A" "F2\r\n1 b\r\n", "",
         {"F1"}, {" a"}, {"F1: ' a'=1"}},
    Caso{"CtrlZDentroDeNombres", "F\x1A" "1\r\n1 a\x1A" "b\r\n", "",
         {"F\x1A" "1"}, {" a\x1A" "b"}, {"F\x1A" "1: ' a\x1A" "b'=1"}},
    Caso{"CtrlZAntesDeUnNumeroEsUnBlanco", "F1\r\n\x1A" "1 a\r\n", "",
         {"F1"}, {" a"}, {"F1: ' a'=1"}},

    // Names.
    Caso{"BlancosAlInicioYAlFinal", " F1 \r\n1 a \r\n2  a\r\n3 a", "",
         {" F1 "}, {"  a", " a", " a "}, {" F1 : ' a '=1 '  a'=2 ' a'=3"}},
    Caso{"TabuladorSeparaElNombre", "F1\r\n1\ta\r\n2 a", "",
         {"F1"}, {"\ta", " a"}, {"F1: '\ta'=1 ' a'=2"}},
    Caso{"LineaSoloConNumero", "F1\r\n5\r\n1 a\r\n\r\nF2\r\n6", "",
         {"F1", "F2"}, {"", " a"}, {"F1: ''=5 ' a'=1", "F2: ''=6"}},
    Caso{"MayusculasEnBloquesDistintos", "F1\r\n1 X\r\n\r\nF2\r\n2 x", "",
         {"F1", "F2"}, {" X"}, {"F1: ' X'=1", "F2: ' X'=2"}},
    Caso{"MayusculasEnUnBloque", "F0\r\n1 a\r\n\r\nF1\r\n1 X\r\n2 x\r\n\r\nF2\r\n1 b", kDuplicadoVariable,
         {"F0", "F1", "F2"}, {" a", " b", " X"}, {"F0: ' a'=1"}},
    Caso{"FuncionRepetida", "F1\r\n1 a\r\n\r\nf1\r\n1 b", kDuplicadoFuncion, {"F1"}, {" a"}, {}},

    // Numbers.
    Caso{"FormasDeNumero", "F1\r\n+3 a\r\n$A b\r\nx0a c\r\n0Xa d\r\n-0 e\r\n0009 f\r\n-$0 g", "",
         {"F1"}, {" a", " b", " c", " d", " e", " f", " g"},
         {"F1: ' a'=3 ' b'=10 ' c'=10 ' d'=10 ' e'=0 ' f'=9 ' g'=0"}},
    Caso{"NumeroDe32Caracteres", "F1\r\n00000000000000000000000000000007 a", "",
         {"F1"}, {" a"}, {"F1: ' a'=7"}},
    Caso{"NumeroDeMasDe32CaracteresSeParte", "F1\r\n000000000000000000000000000000007 a", "",
         {"F1"}, {"7 a"}, {"F1: '7 a'=0"}},
    Caso{"LetraPegadaAlNumero", "F1\r\n1 a\r\n2 b\r\n\r\nF2\r\n1 c\r\n3x d\r\n", kInvalido,
         {"F1", "F2"}, {" a", " b", " c"}, {}},
    Caso{"SignoSolo", "F1\r\n- a", kInvalido, {"F1"}, {}, {}},
    Caso{"PrefijoHexadecimalSolo", "F1\r\n$ a", kInvalido, {"F1"}, {}, {}},
    Caso{"DigitoHexadecimalSinPrefijo", "F1\r\nA a", kInvalido, {"F1"}, {}, {}},
    Caso{"MayorQue32Bits", "F1\r\n2147483648 a", kInvalido, {"F1"}, {}, {}},
    Caso{"HexadecimalMayorQue32Bits", "F1\r\n$80000000 a", kInvalido, {"F1"}, {}, {}},
    Caso{"Mayor32BitsCabeYFallaElRango", "F1\r\n2147483647 a", kRango, {"F1"}, {" a"}, {}},
    Caso{"Menor32BitsCabeYFallaElRango", "F1\r\n-2147483648 a", kRango, {"F1"}, {" a"}, {}},
    Caso{"Once", "F1\r\n1 a\r\n\r\nF2\r\n1 b\r\n11 c\r\n\r\nF3\r\n1 d", kRango,
         {"F1", "F2", "F3"}, {" a", " b", " c", " d"}, {"F1: ' a'=1"}},
    Caso{"MenosUno", "F1\r\n-1 a", kRango, {"F1"}, {" a"}, {}},
    Caso{"RangoSeCompruebaTrasLeerTodosLosNombres", "F1\r\n11 a\r\n\r\nF2\r\n3x b", kInvalido,
         {"F1", "F2"}, {" a"}, {}}
), [](const testing::TestParamInfo<Caso>& caso) { return std::string(caso.param.nombre); });
// clang-format on
// clang-format on

// Where reading stopped, whichever of the two passes of the rules fails: the
// line of the function name or of the number, blank lines skipped before it
// counted.
TEST(LeerSistema, AFailureSaysTheLineWhereReadingStopped)
{
    struct Ubicado {
        const char* bytes;
        std::string error;
        std::int64_t linea;
        // The whole line as it stands in the file, with its leading blank in " 11 b".
        const char* texto;
    };
    // clang-format off
    const Ubicado casos[] = {
        {"F1\r\n1 a\r\n\r\nF2\r\n1 b\r\n3x c\r\n", kInvalido, 6, "3x c"},
        {"F1\r\n1 a\r\n\r\nf1\r\n1 b", kDuplicadoFuncion, 4, "f1"},
        {"F1\r\n1 a\r\n\r\nF2\r\n\r\n \r\n 11 b\r\n\r\nF3\r\n3x c", kInvalido, 10, "3x c"},
        {"F1\r\n1 a\r\n\r\nF2\r\n\r\n \r\n 11 b\r\n\r\nF3\r\n1 c", kRango, 7, " 11 b"},
        {"F0\r\n1 a\r\n\r\nF1\r\n1 X\r\n \t\r\n2 x\r\n", kDuplicadoVariable, 7, "2 x"},
        {"F1\r\n1 a\r\n\r\n\r\nF2\r\n1 b", kInvalido, 5, "F2"},
    };
    // clang-format on
    for (const Ubicado& c : casos) {
        Carga carga;
        TLineaDeTexto lugar;
        const bool fallo = LeerSistemaDeTexto(
            std::string(c.bytes), carga.matriz, carga.variables, carga.funciones,
            [&](const std::string& m) { carga.mensajes.push_back(m); }, &lugar);
        EXPECT_TRUE(fallo) << c.bytes;
        EXPECT_EQ(carga.mensajes, Nombres{"Error. " + c.error}) << c.bytes;
        EXPECT_EQ(lugar.numero, c.linea) << c.bytes;
        EXPECT_EQ(lugar.texto, c.texto) << c.bytes;
    }
}

TEST(LeerSistema, AfterAFailureTheListsKeepTheirDuplicateRules)
{
    Carga c;
    // The 11 fails in the second pass, so the names of both blocks are already in the lists.
    c.DeBytes("F1\r\n1 a\r\n\r\nF2\r\n11 b");
    ASSERT_TRUE(c.fallo);

    // Equal to " a" but for case, so the variable list drops it silently, while the function list
    // below throws for "f2".
    c.variables.Agregar(" A");
    EXPECT_EQ(NombresDe(c.variables), (Nombres{" a", " b"}));
    EXPECT_THROW(c.funciones.Agregar("f2"), EStringListError);
    // F0 goes in at 0 and moves F1 and F2 along by one; positions can be relied on as final only
    // after a load that succeeded.
    c.funciones.Agregar("F0");
    EXPECT_EQ(NombresDe(c.funciones), (Nombres{"F0", "F1", "F2"}));
}

TEST(LeerSistema, FileThatCannotBeOpened)
{
    Carga c;
    // The folder in the path is missing too, so opening fails and the objects must stay as they
    // were.
    c.Desde((fs::temp_directory_path() / "kiv_no_existe" / "sistema.txt").string());

    EXPECT_TRUE(c.fallo);
    EXPECT_EQ(c.mensajes, Nombres{"Error. File not found"});
    EXPECT_EQ(c.funciones.Count(), 0);
    EXPECT_EQ(c.variables.Count(), 0);
    EXPECT_EQ(c.matriz.NumFilas(), 0);
}

TEST(LeerSistema, WritesNothingToTheOutputWhenItFails)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Carga c;
    c.DeBytes("F1\r\n3x a");
    // Both captures end before the first check; otherwise the report of a failing check would be
    // swallowed with the loader's output.
    const std::string salida = testing::internal::GetCapturedStdout();
    const std::string errores = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(c.fallo);
    EXPECT_EQ(salida, "");
    EXPECT_EQ(errores, "");
}

// "Ñu", "ñU", "ña", "Nu" in Windows-1252.
const std::string kNuMayuscula = " \xD1u";
const std::string kNuMinuscula = " \xF1U";
// Split in two literals because "a" is a hexadecimal digit and would be read as part of the
// escape.
const std::string kNa =
    " \xF1"
    "a";

TEST(LeerSistema, AccentsInSpanishCollationOrder)
{
    // In Spanish ñ is a letter of its own after n, so " Nu" comes before " ña". Were it an n with
    // an accent, " ña" would come first, as a precedes u.
    const ComparadorNombres espanol("es_ES");
    Carga c(espanol);
    // The names start with their own blank, so they are joined straight to the number.
    c.DeBytes("F1\r\n1" + kNuMayuscula + "\r\n\r\nF2\r\n2" + kNuMinuscula + "\r\n\r\nF3\r\n3" + kNa +
              "\r\n\r\nF4\r\n4 Nu\r\n");

    ASSERT_FALSE(c.fallo) << testing::PrintToString(c.mensajes);
    EXPECT_EQ(NombresDe(c.variables), (Nombres{" Nu", kNa, kNuMayuscula}));
    // F2 wrote the name as " ñU", but its row shows " Ñu": the list keeps the first spelling and
    // both functions share that key.
    EXPECT_EQ(FilasDe(c), (Nombres{"F1: '" + kNuMayuscula + "'=1", "F2: '" + kNuMayuscula + "'=2",
                                   "F3: '" + kNa + "'=3", "F4: ' Nu'=4"}));
}

TEST(LeerSistema, AccentsWithDifferentCaseInOneFunction)
{
    const ComparadorNombres espanol("es_ES");
    Carga c(espanol);
    // Here the two spellings meet in one block, so they are the same variable given twice, which
    // is an error.
    c.DeBytes("F1\r\n1" + kNuMayuscula + "\r\n2" + kNuMinuscula + "\r\n");

    EXPECT_TRUE(c.fallo);
    EXPECT_EQ(c.mensajes, Nombres{"Error. Error en agregar elemento."});
    EXPECT_EQ(NombresDe(c.variables), Nombres{kNuMayuscula});
}

TEST(LeerSistema, RealSystems)
{
    const fs::path carpeta = prueba::CarpetaDatosReales();
    if (!fs::is_directory(carpeta)) GTEST_SKIP() << "no real systems at " << carpeta;

    const auto tabla = prueba::SistemasReales();
    std::set<std::string> archivos;
    for (const auto& entrada : fs::directory_iterator(carpeta))
        if (entrada.path().extension() == ".txt") archivos.insert(entrada.path().filename().string());
    std::set<std::string> enTabla;
    for (const prueba::SistemaReal& s : tabla) enTabla.insert(s.archivo);
    ASSERT_FALSE(archivos.empty());
    // Compared as sets in both directions: a file without a table entry fails the test, and so
    // does an entry without its file.
    ASSERT_EQ(archivos, enTabla);

    for (const prueba::SistemaReal& s : tabla) {
        SCOPED_TRACE(s.archivo);
        const int ecuaciones = s.ecuaciones;
        const int incidencias = s.incidencias;
        Carga c;
        c.Desde((carpeta / s.archivo).string());
        ASSERT_FALSE(c.fallo) << testing::PrintToString(c.mensajes);
        EXPECT_EQ(c.matriz.NumFilas(), ecuaciones);
        EXPECT_EQ(c.funciones.Count(), ecuaciones);
        // Every system is square.
        EXPECT_EQ(c.variables.Count(), ecuaciones);
        EXPECT_EQ(c.matriz.NumColumnas(), ecuaciones);
        int total = 0;
        // Each entry of a row is one incidence, whatever its number, so the row lengths add up to
        // the total.
        for (std::int32_t i = 0; i < c.matriz.NumFilas(); ++i) total += c.matriz.Fila(i).Count();
        EXPECT_EQ(total, incidencias);
    }
}

// The sign counts before the limit is checked: -2147483648 is accepted although 2147483648 alone
// does not fit. Hexadecimal follows the same rule, and $FFFFFFFF is refused instead of wrapping
// round to -1.
TEST(ConvertirNumero, ThirtyTwoBitLimits)
{
    struct Conversion {
        const char* texto;
        bool valido;
        std::int32_t valor;
    };
    for (const Conversion& c : {Conversion{"2147483647", true, 2147483647},
                                Conversion{"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
                                Conversion{"-2147483649", false, 0}, Conversion{"$7FFFFFFF", true, 2147483647},
                                Conversion{"-0x80000000", true, std::numeric_limits<std::int32_t>::min()},
                                Conversion{"$FFFFFFFF", false, 0}, Conversion{"99999999999999999999", false, 0},
                                Conversion{"0x", false, 0}, Conversion{"+-1", false, 0}, Conversion{"", false, 0}}) {
        SCOPED_TRACE(c.texto);
        const TNumeroLeido leido = ConvertirNumero(c.texto);
        EXPECT_EQ(leido.valido, c.valido);
        // An invalid text promises no particular value; the 0 in those entries only fills the
        // field.
        if (c.valido) {
            EXPECT_EQ(leido.valor, c.valor);
        }
    }
}

} // namespace
} // namespace kiv

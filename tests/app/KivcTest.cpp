// kivc run as a user runs it: its output streams, files and exit status.
#include "core/Archivos.h"
#include "core/Codificacion.h"
#include "core/Descriptor.h"
#include "core/Version.h"
#include "tests/ApoyoPruebas.h"
#include "tests/DatosReales.h"
#include "tests/app/LecturaReporte.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kiv {
namespace {

namespace fs = std::filesystem;

// What Correr brings back from one run. An estado of -1 means that kivc ended by a signal or that
// the input pipe could not be made; an exit status lies between 0 and 255, so the two cannot be
// confused.
struct Salida {
    int estado = -1;
    std::string out;
    std::string err;
    long memoriaKb = 0; // the most memory kivc held, in KiB
};

// A named pipe written with `bytes` once a reader opens it; gives up after a
// while rather than wait forever for a reader that never comes.
void EscribirEnTubo(const std::string& tubo, const std::string& bytes)
{
    int fd = -1;
    // Opening a pipe for writing without blocking fails at once while nobody reads it, hence the
    // retries: 3000 of them, 10 ms apart, are about 30 seconds.
    for (int intento = 0; intento < 3000 && fd < 0; ++intento) {
        fd = ::open(tubo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) ::usleep(10000);
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Only the opening had to be non-blocking. The flag is cleared before writing because a full
    // pipe would otherwise make a write fail with EAGAIN instead of waiting for the reader.
    EscribirTodo(fd, bytes);
    ::close(fd);
}

// Gives each test its own folder and a way to run the real program. Tests build the arguments with
// Ruta and Ejemplo, call Correr, and judge the Salida together with the files left in the folder.
class Kivc : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name goes into the folder's name, so that tests run in parallel do not share
        // files.
        carpeta_.emplace("kiv-kivc", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { carpeta_.reset(); }

    std::string Ruta(const std::string& nombre) const { return carpeta_->Ruta(nombre); }
    static std::string Ejemplo(const std::string& nombre) { return std::string(KIV_EXAMPLES_DIR) + "/" + nombre; }

    // Runs kivc with the arguments (quoted by the caller where needed), its
    // standard input fed through a pipe with `entrada` when given, and its
    // standard output going to `salida` (read back only when it is ours);
    // `cierres` are redirections that come last ("2>&-"). A kivc that hangs
    // is ended after a minute rather than hang the test.
    Salida Correr(const std::string& argumentos, const std::optional<std::string>& entrada = std::nullopt,
                  const std::optional<std::string>& salida = std::nullopt, const std::string& cierres = "") const
    {
        // Each run in a test reuses the same two files, so the texts of an earlier run survive
        // only in its Salida. The error stream is captured here even when the caller sends the
        // standard output elsewhere.
        const std::string out = salida.value_or(Ruta("stdout")), err = Ruta("stderr");
        // LC_ALL=C keeps the system's messages, which the tests compare word for word,
        // untranslated. With exec the shell becomes kivc, so the status, the time limit and the
        // memory figure are those of kivc. The closings stand last because the shell applies
        // redirections from left to right.
        const std::string orden =
            std::string("LC_ALL=C exec '") + KIVC + "' " + argumentos + " >'" + out + "' 2>'" + err + "' " + cierres;
        int tubo[2] = {-1, -1};
        if (entrada && ::pipe(tubo) != 0) return {};
        const pid_t hijo = ::fork();
        // The alarm set in the child survives both execs, and its signal ends a hung kivc, which
        // then shows as estado -1. Status 127 says that the shell itself could not be started;
        // _exit leaves out the exit handlers copied from the test program.
        if (hijo == 0) {
            // The pipe's read end becomes the standard input. Both original descriptors are then
            // closed: a write end left open in the child would keep kivc from ever seeing the end
            // of its input.
            if (entrada) {
                ::dup2(tubo[0], STDIN_FILENO);
                ::close(tubo[0]);
                ::close(tubo[1]);
            }
            ::alarm(60);
            ::execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The parent closes its copy of the read end, so that a write fails once kivc stops
        // reading instead of waiting on a pipe that nobody empties.
        if (entrada) {
            ::close(tubo[0]);
            // kivc may stop reading early; a broken pipe is no failure of the test.
            const auto anterior = std::signal(SIGPIPE, SIG_IGN);
            // The whole input is written before waiting for the child. The two cannot block each
            // other, because kivc's output does not come back through a pipe.
            EscribirTodo(tubo[1], *entrada);
            ::close(tubo[1]);
            std::signal(SIGPIPE, anterior);
        }
        int crudo = 0;
        struct rusage uso {};
        ::wait4(hijo, &crudo, 0, &uso);
        Salida s;
        // An end by a signal has no exit status and is given as -1.
        s.estado = WIFEXITED(crudo) ? WEXITSTATUS(crudo) : -1;
        // A destination chosen by the caller is not read back: /dev/full, for one, reads as
        // endless zeros.
        if (!salida) s.out = LeerArchivo(out);
        s.err = LeerArchivo(err);
        // wait4 gives the usage of this child alone, so an earlier and larger run of the same test
        // does not raise the figure. Linux counts it in KiB.
        s.memoriaKb = uso.ru_maxrss;
        return s;
    }

    // The names in the test's folder, kivc's own output files aside.
    std::vector<std::string> Entradas() const
    {
        std::vector<std::string> nombres;
        for (const auto& entrada : fs::directory_iterator(carpeta_->Camino())) {
            const std::string nombre = entrada.path().filename();
            if (nombre != "stdout" && nombre != "stderr") nombres.push_back(nombre);
        }
        // A directory is listed in no particular order, and the callers compare these lists whole.
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    // Empty outside SetUp and TearDown, since the folder's name needs the running test. Ruta,
    // Entradas and Correr use it, so they can be called only between the two.
    std::optional<prueba::CarpetaTemporal> carpeta_;
};

// The memory figure changes from run to run, so a report is compared up to it; what follows it is
// left out too. Without that line find returns npos and the whole report is kept.
std::string SinMemoria(const std::string& reporte) { return reporte.substr(0, reporte.find("Memoria consumida: ")); }

TEST_F(Kivc, InconsistentSystemLoadsPrintsItsTextAndExitsZero)
{
    const Salida s = Correr("'" + Ejemplo("inconsistente.txt") + "'");
    // The message on the error stream does not change the status: the system was loaded, and no
    // ordering had been asked for.
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out, LeerArchivo(Ejemplo("inconsistente.txt")) + "\r\n");
    EXPECT_EQ(s.err, "KIV 1.0: Error. Sistema inconsistente o dependiente.\n");
}

TEST_F(Kivc, LoadErrorExitsOneWithBothMessagesAndTheListings)
{
    // The expected error text is compared whole, so the order of its three lines counts as well.
    // Its accented letter is one Windows-1252 byte.
    const Salida s = Correr("'" + Ejemplo("error_de_carga.txt") + "'");
    EXPECT_EQ(s.estado, 1);
    // The messages keep their fixed texts; the line where reading stopped follows.
    EXPECT_EQ(s.err,
              "KIV 1.0: Error. Range check error\nKIV 1.0: Error en archivo origen.\n"
              "kivc: error en la l\xEDnea 6: 11 y\n");
    // Two of these titles end in CR CR LF and two in CR LF; the doubled CR belongs to the bytes
    // expected.
    for (const char* listado : {"Estado al momento del error\r\n", "Lista de variables\r\r\n",
                                "Lista de funciones\r\r\n", "Matriz de incidencia\r\n"})
        EXPECT_NE(s.out.find(listado), std::string::npos) << listado;
}

TEST_F(Kivc, ReportFileHoldsExactlyWhatStdoutWouldHold)
{
    const Salida pantalla = Correr("--md '" + Ruta("a.dmd") + "' '" + Ejemplo("cadena.txt") + "'");
    // Both runs name the same digraph, so a path shown in the report could not make the two
    // differ.
    const Salida archivo =
        Correr("--md '" + Ruta("a.dmd") + "' --reporte '" + Ruta("out.rep") + "' '" + Ejemplo("cadena.txt") + "'");
    EXPECT_EQ(archivo.estado, 0);
    EXPECT_TRUE(archivo.out.empty());
    EXPECT_EQ(SinMemoria(LeerArchivo(Ruta("out.rep"))), SinMemoria(pantalla.out));
    // Two reports cut short would also compare equal; this shows that the ordering is really in
    // them.
    EXPECT_NE(pantalla.out.find("Matriz ordenada"), std::string::npos);
}

TEST_F(Kivc, RunsEveryOrderingInTheOrderGiven)
{
    // The options stand in an order that follows neither their names nor those of the files, so a
    // fixed order inside kivc would show.
    const Salida s =
        Correr("--sh-subsistemas '" + Ruta("c.dsh") + "' --md '" + Ruta("a.dmd") + "' --diagnostico --sh-iteracion '" +
               Ruta("b.dsh") + "' '" + Ejemplo("separador_flash.txt") + "'");
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_TRUE(s.err.empty()) << s.err;
    const std::size_t sub = s.out.find("para subsistemas.");
    const std::size_t md = s.out.find("Ordenaci\xF3n por Matriz Diagonalizada.");
    const std::size_t diagnostico = s.out.find("Diagn\xF3stico estructural");
    const std::size_t it = s.out.find("para variables de iteraci\xF3n.");
    // One check is enough for the four titles. A missing one gives npos, the largest value, and
    // would break the comparison in which it stands on the left; only the last title never stands
    // there.
    ASSERT_NE(it, std::string::npos);
    EXPECT_LT(sub, md);
    EXPECT_LT(md, diagnostico);
    EXPECT_LT(diagnostico, it);
    for (const char* d : {"a.dmd", "b.dsh", "c.dsh"}) EXPECT_EQ(LeerArchivo(Ruta(d)).substr(0, 9), "Digraph {") << d;
}

TEST_F(Kivc, UnavailableOrderingIsSkippedWithAReasonAndExitsOne)
{
    // An old file under the digraph's name shows whether a skipped ordering still touches its
    // target.
    CrearArchivo(Ruta("viejo.dmd"), "keep");
    const Salida s = Correr("--md '" + Ruta("viejo.dmd") + "' --sh-iteracion '" + Ruta("b.dsh") + "' '" +
                            Ejemplo("indeterminado.txt") + "'");
    // The status is 1 although the second ordering ran, as the last check shows: a skipped option
    // does not stop those after it, but it does count as a failure.
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.err.find("kivc: Ordenar MD no est"), std::string::npos) << s.err;
    EXPECT_EQ(LeerArchivo(Ruta("viejo.dmd")), "keep");
    EXPECT_NE(s.out.find("para variables de iteraci\xF3n."), std::string::npos);
}

TEST_F(Kivc, MinimasRunsAtItsPlaceWithAWorkBudgetAndOnlyWhereOffered)
{
    // --mi stands between the diagnosis and MD, with its work budget after it; the three titles
    // must appear in that order.
    const Salida s = Correr("--diagnostico --mi --esfuerzo-mi 1000 --md '" + Ruta("a.dmd") + "' '" +
                            Ejemplo("separador_flash.txt") + "'");
    EXPECT_EQ(s.estado, 0) << s.err;
    const std::size_t diagnostico = s.out.find("Diagn\xF3stico estructural");
    const std::size_t mi = s.out.find("Ordenaci\xF3n por M\xEDnimas variables de Iteraci\xF3n.");
    const std::size_t md = s.out.find("Ordenaci\xF3n por Matriz Diagonalizada.");
    // As in the test above, asserting the last title covers the other two, for which npos would
    // fail a comparison.
    ASSERT_NE(md, std::string::npos);
    EXPECT_LT(diagnostico, mi);
    EXPECT_LT(mi, md);
    EXPECT_NE(s.out.find("Bloques con \xF3ptimo probado: "), std::string::npos);

    // An ordering that the loaded system does not allow gives status 1, while a malformed budget,
    // as in the loop below, is a usage error and gives 2.
    const Salida indeterminado = Correr("--mi '" + Ejemplo("indeterminado.txt") + "'");
    EXPECT_EQ(indeterminado.estado, 1);
    EXPECT_NE(indeterminado.err.find("kivc: Ordenar MI no est"), std::string::npos) << indeterminado.err;
    for (const char* esfuerzo : {"0", "mucho"}) {
        const Salida mal = Correr(std::string("--mi --esfuerzo-mi ") + esfuerzo + " '" + Ejemplo("cadena.txt") + "'");
        EXPECT_EQ(mal.estado, 2) << esfuerzo;
        EXPECT_NE(mal.err.find("--esfuerzo-mi espera"), std::string::npos) << mal.err;
    }
}

// Each picture shows the state the options before it left, as an ordering
// does; the block graph has the digraph file's nodes and edges.
TEST_F(Kivc, PicturesDrawTheStateLeftByTheOptionsBeforeThem)
{
    // The same matrix is drawn before and after --md, so the two captions must differ: the loading
    // order first, the MD order afterwards.
    const Salida s = Correr("--imagen-matriz '" + Ruta("carga.svg") + "' --md '" + Ruta("a.dmd") +
                            "' --imagen-matriz '" + Ruta("md.svg") + "' --imagen-matriz '" + Ruta("md.png") +
                            "' --imagen-digrafo '" + Ruta("d.svg") + "' '" + Ejemplo("cadena.txt") + "'");
    ASSERT_EQ(s.estado, 0) << s.err;
    EXPECT_TRUE(s.err.empty()) << s.err;
    // The > and < around the caption make it the complete text of an SVG element and not part of a
    // longer one.
    EXPECT_NE(LeerArchivo(Ruta("carga.svg")).find(">Orden de carga, 5 funciones x 5 variables<"), std::string::npos);
    EXPECT_NE(LeerArchivo(Ruta("md.svg")).find(">Orden MD, 5 funciones x 5 variables<"), std::string::npos);
    // The eight bytes of the PNG signature. The length is given so that exactly these are
    // compared.
    EXPECT_EQ(LeerArchivo(Ruta("md.png")).substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    const std::string grafo = LeerArchivo(Ruta("d.svg"));
    std::size_t nodos = 0, aristas = 0;
    // Each search starts one past the last match, so every node is counted once and the loop ends
    // when find returns npos.
    for (std::size_t p = grafo.find("class=\"node\""); p != std::string::npos; p = grafo.find("class=\"node\"", p + 1))
        ++nodos;
    for (std::size_t p = grafo.find("class=\"edge\""); p != std::string::npos; p = grafo.find("class=\"edge\"", p + 1))
        ++aristas;
    EXPECT_EQ(nodos, 3u); // Sub0_0, Sub0_1, Sub0_2
    // Three nodes joined by two edges, as expected of a system that is a chain.
    EXPECT_EQ(aristas, 2u);
}

TEST_F(Kivc, PictureWithoutWhatItShowsIsAnErrorAndIsNotWritten)
{
    struct Caso {
        std::string argumentos;
        std::string mensaje;
    };
    // clang-format off
    const Caso casos[] = {
        // No ordering before it.
        {"--imagen-digrafo '" + Ruta("d.svg") + "' --md '" + Ruta("a.dmd") + "' '" + Ejemplo("cadena.txt") + "'",
         "KIV 1.0: No hay digrafo: ninguna ordenaci\xF3n complet\xF3 desde la \xFAltima apertura.\n"},
        // The ordering before it stopped.
        {"--md '" + Ruta("a.dmd") + "' --imagen-digrafo '" + Ruta("d.png") + "' '" + Ejemplo("inconsistente.txt") + "'",
         "No hay digrafo"},
        // Nothing loaded.
        {"--imagen-matriz '" + Ruta("m.png") + "' '" + Ruta("falta.txt") + "'", "KIV 1.0: No hay sistema cargado.\n"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        // The report goes to a file in each case, so that a picture failing is seen apart from
        // where the report is sent.
        const Salida s = Correr("--reporte '" + Ruta("r.rep") + "' " + c.argumentos);
        EXPECT_EQ(s.estado, 1) << c.argumentos;
        EXPECT_NE(s.err.find(c.mensaje), std::string::npos) << s.err;
        // All three names are looked for after each case, not only the one asked for, so a picture
        // written under another case's name would show too.
        for (const char* imagen : {"d.svg", "d.png", "m.png"}) EXPECT_FALSE(fs::exists(Ruta(imagen))) << imagen;
    }
}

TEST_F(Kivc, PictureNamesAreCheckedBeforeAnythingRuns)
{
    const std::string cadena = " '" + Ejemplo("cadena.txt") + "'";
    // clang-format off
    const std::pair<std::string, std::string> casos[] = {
        {"--md '" + Ruta("a.dmd") + "' --imagen-matriz '" + Ruta("m.jpg") + "'" + cadena,
         "kivc: --imagen-matriz " + Ruta("m.jpg") + ": la imagen se guarda como .png o .svg"},
        {"--imagen-digrafo '" + Ruta("d") + "'" + cadena, "la imagen se guarda como .png o .svg"},
        {"--md '" + Ruta("a.png") + "' --imagen-matriz '" + Ruta("a.png") + "'" + cadena, "son el mismo archivo"},
        {cadena + " --imagen-matriz", "falta el archivo despu\xC3\xA9s de --imagen-matriz"},
    };
    // clang-format on
    for (const auto& [argumentos, mensaje] : casos) {
        // Status 2 is that of a wrong command line, not the 1 of a run that failed. The cases
        // cover another extension, none at all, a name already taken by --md, and an option
        // without its file.
        const Salida s = Correr(argumentos);
        EXPECT_EQ(s.estado, 2) << argumentos;
        EXPECT_NE(s.err.find(mensaje), std::string::npos) << s.err;
    }
    // The valid --md before the wrong picture did not run either. Correr's own stdout and stderr
    // exist, but Entradas leaves them out.
    EXPECT_TRUE(Entradas().empty());
}

TEST_F(Kivc, DigraphOfPlainNamesIsReadByGraphviz)
{
    // Graphviz is not needed to build or run kivc, so its absence skips the test instead of
    // failing it.
    if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "Graphviz's dot is not installed";
    const Salida s = Correr("--md '" + Ruta("a.dmd") + "' '" + Ejemplo("cadena.txt") + "'");
    ASSERT_EQ(s.estado, 0);
    const std::string orden = "dot -Tsvg '" + Ruta("a.dmd") + "' -o '" + Ruta("a.svg") + "' 2>/dev/null";
    // Status 0 means that dot could parse the digraph; the next check looks for the name of a node
    // in what it drew.
    EXPECT_EQ(std::system(orden.c_str()), 0);
    EXPECT_NE(LeerArchivo(Ruta("a.svg")).find("Sub0_2"), std::string::npos);
}

TEST_F(Kivc, BadInputGivesAMessageAndExitsOne)
{
    fs::create_directories(Ruta("carpeta"));
    const std::string origen = Ruta("origen.txt");
    // A copy serves as the origin, so that the runs below do not work on the example itself; at
    // the end it is compared with the example byte for byte.
    CrearArchivo(origen, LeerArchivo(Ejemplo("cadena.txt")));
    struct Caso {
        std::string argumentos;
        std::string mensaje;
    };
    // clang-format off
    const Caso casos[] = {
        {"'" + Ruta("falta.txt") + "'", "KIV 1.0: Cannot open file \"" + Ruta("falta.txt") + "\". No such file or directory.\n"},
        {"'" + Ruta("carpeta") + "'", "KIV 1.0: Cannot open file \"" + Ruta("carpeta") + "\". Is a directory.\n"},
        {"--reporte '" + Ruta("no-hay/r.rep") + "' '" + origen + "'",
         "KIV 1.0: Cannot create file \"" + Ruta("no-hay/r.rep") + "\". No such file or directory.\n"},
        {"--reporte '" + Ruta("carpeta") + "' '" + origen + "'",
         "KIV 1.0: Cannot create file \"" + Ruta("carpeta") + "\". Is a directory.\n"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        const Salida s = Correr(c.argumentos);
        EXPECT_EQ(s.estado, 1) << c.argumentos;
        // The error stream is compared whole: one message and nothing after it. A folder given as
        // origin or as report must be named as such, and a missing one as missing.
        EXPECT_EQ(s.err, c.mensaje);
    }
    EXPECT_EQ(LeerArchivo(origen), LeerArchivo(Ejemplo("cadena.txt")));
}

TEST_F(Kivc, UnreadableFileGivesAMessageAndExitsOne)
{
    if (geteuid() == 0) GTEST_SKIP() << "running as root: every file is readable";
    const std::string origen = Ruta("cerrado.txt");
    CrearArchivo(origen, "f\r\n1 x\r\n");
    // With every permission removed the open itself fails, which is another path than the missing
    // file and the folder of the test above.
    fs::permissions(origen, fs::perms::none);
    const Salida s = Correr("'" + origen + "'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "KIV 1.0: Cannot open file \"" + origen + "\". Permission denied.\n");
}

TEST_F(Kivc, UsageErrorsExitTwoHelpAndVersionZero)
{
    struct Caso {
        const char* argumentos;
        int estado;
    };
    // None of these files is created, yet the status is 2 and not the 1 of a file that cannot be
    // opened: the arguments are judged first. The long number does not fit in 64 bits, whose
    // largest value is 18446744073709551615, so an overflow is refused just like "diez" and "-1".
    // --json and --reporte may be given once each.
    const Caso casos[] = {{"", 2},
                          {"--md", 2},
                          {"--desconocida x.txt", 2},
                          {"a.txt b.txt", 2},
                          {"--limite-entrada", 2},
                          {"--limite-entrada diez a.txt", 2},
                          {"--limite-entrada -1 a.txt", 2},
                          {"--limite-entrada 99999999999999999999 a.txt", 2},
                          {"a.txt --json", 2},
                          {"--json a.json --json b.json c.txt", 2},
                          {"--reporte a.rep --reporte b.rep c.txt", 2},
                          {"--help", 0},
                          {"--version", 0},
                          // Each answers where it stands: after a wrong argument, too late.
                          {"--help --desconocida", 0},
                          {"--desconocida --help", 2},
                          {"a.txt b.txt --version", 2}};
    for (const Caso& c : casos) {
        const Salida s = Correr(c.argumentos);
        EXPECT_EQ(s.estado, c.estado) << c.argumentos;
        // Help and version answer with status 0, and for them no usage text is expected on the
        // error stream.
        if (c.estado == 2) {
            EXPECT_NE(s.err.find("Uso: kivc"), std::string::npos) << c.argumentos;
        }
    }
    // The build's one version number, as the package and the About box give it.
    EXPECT_EQ(Correr("--version").out, "kivc (KIV) " KIV_VERSION "\n");
}

TEST_F(Kivc, PipeAndStandardInputGiveTheReportOfTheRegularFile)
{
    const std::string bytes = LeerArchivo(Ejemplo("separador_flash.txt"));
    // The runs share one digraph name, so that their reports can be compared in full. Each digraph
    // must therefore be read before the next run replaces it; that of /dev/stdin is read last, at
    // the end.
    const std::string md = "--md '" + Ruta("s.dmd") + "' ";
    const Salida archivo = Correr(md + "'" + Ejemplo("separador_flash.txt") + "'");
    ASSERT_EQ(archivo.estado, 0) << archivo.err;
    const std::string digrafo = LeerArchivo(Ruta("s.dmd"));

    ASSERT_EQ(::mkfifo(Ruta("tubo").c_str(), 0600), 0);
    // The writer needs a thread of its own: opening a pipe to read waits for a writer, and Correr
    // does not return until kivc has ended.
    std::thread escritor(EscribirEnTubo, Ruta("tubo"), bytes);
    const Salida tubo = Correr(md + "'" + Ruta("tubo") + "'");
    escritor.join();
    const std::string digrafoTubo = LeerArchivo(Ruta("s.dmd"));
    // A lone dash and /dev/stdin are two names for the same input, and in both runs Correr feeds
    // the bytes through its own pipe.
    const Salida guion = Correr(md + "-", bytes);
    const std::string digrafoGuion = LeerArchivo(Ruta("s.dmd"));
    const Salida devStdin = Correr(md + "/dev/stdin", bytes);

    for (const Salida* s : {&tubo, &guion, &devStdin}) {
        EXPECT_EQ(s->estado, 0) << s->err;
        // An input without a file of its own must not add a message either, so the error streams
        // are compared as well as the reports.
        EXPECT_EQ(s->err, archivo.err);
        EXPECT_EQ(SinMemoria(s->out), SinMemoria(archivo.out));
    }
    EXPECT_EQ(digrafoTubo, digrafo);
    EXPECT_EQ(digrafoGuion, digrafo);
    EXPECT_EQ(LeerArchivo(Ruta("s.dmd")), digrafo);
}

TEST_F(Kivc, EndlessInputStopsAtTheDefaultLimitInBoundedMemory)
{
    // Endless text through a named pipe.
    const std::string tubo = Ruta("sin_fin");
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    // Ignored for the whole program while the thread writes: when kivc stops reading, the signal
    // would end the test instead of making write return an error.
    const auto anterior = std::signal(SIGPIPE, SIG_IGN);
    std::thread escritor([&] {
        // This open blocks until kivc opens the pipe to read.
        const int fd = ::open(tubo.c_str(), O_WRONLY);
        const std::string trozo(std::size_t{1} << 16, 'a');
        // Ends when kivc closes the pipe and write returns -1. Each piece is 65536 bytes.
        while (fd >= 0 && ::write(fd, trozo.data(), trozo.size()) > 0) {}
        if (fd >= 0) ::close(fd);
    });
    const Salida s = Correr("'" + tubo + "'");
    // The thread must be over before the old handling of SIGPIPE comes back, or a last write could
    // still end the program.
    escritor.join();
    std::signal(SIGPIPE, anterior);
    EXPECT_EQ(s.estado, 1);
    // The limit is 2^30 bytes, 1 GiB. The bound on memory below is 1536 MiB, half as much again,
    // so a second whole copy of the input would already go past it.
    EXPECT_EQ(s.err, "KIV 1.0: El archivo \"" + tubo + "\" pasa del l\xEDmite de entrada de 1073741824 bytes.\n");
    EXPECT_TRUE(s.out.empty());
    // The gigabyte read and little more; without the limit it grows until
    // the system ends it.
    EXPECT_LT(s.memoriaKb, 1536L * 1024) << s.memoriaKb << " KiB";

    // Endless zeros are no text: refused at the first piece.
    const Salida ceros = Correr("/dev/zero");
    EXPECT_EQ(ceros.estado, 1);
    EXPECT_EQ(ceros.err, "KIV 1.0: El archivo no es de texto: la l\xEDnea 1 tiene un byte nulo.\n");
    // 256 MiB is a quarter of the input limit, so the zeros were not read up to it before being
    // refused.
    EXPECT_LT(ceros.memoriaKb, 256L * 1024) << ceros.memoriaKb << " KiB";
}

TEST_F(Kivc, InputLimitIsSetInBytes)
{
    const std::string origen = Ruta("s.txt");
    CrearArchivo(origen, "f\r\n1 x\r\n"); // 8 bytes
    // The limit is inclusive: 8 bytes pass with a limit of 8 and are refused with 7.
    const Salida dentro = Correr("--limite-entrada 8 '" + origen + "'");
    EXPECT_EQ(dentro.estado, 0) << dentro.err;
    // With no command asked for, the output is the file's text followed by one more CR LF.
    EXPECT_EQ(dentro.out, "f\r\n1 x\r\n\r\n");
    const Salida fuera = Correr("--limite-entrada 7 '" + origen + "'");
    EXPECT_EQ(fuera.estado, 1);
    EXPECT_EQ(fuera.err, "KIV 1.0: El archivo \"" + origen + "\" pasa del l\xEDmite de entrada de 7 bytes.\n");
    EXPECT_TRUE(fuera.out.empty());
}

TEST_F(Kivc, OutputThatIsTheOriginOrAnotherOutputIsRefusedBeforeAnythingIsWritten)
{
    const std::string origen = Ruta("origen.txt");
    const std::string texto = LeerArchivo(Ejemplo("separador_flash.txt"));
    CrearArchivo(origen, texto);
    CrearArchivo(Ruta("viejo.rep"), "keep");
    fs::create_directories(Ruta("sub"));
    // These are three more ways to reach a file already named: an absolute link, a relative one
    // and a hard link. Resolving paths is not enough to recognise the last, since both of its
    // names are real ones.
    fs::create_symlink(origen, Ruta("enlace.txt"));
    fs::create_symlink("viejo.rep", Ruta("enlace.rep"));
    fs::create_hard_link(origen, Ruta("duro.txt"));
    // Taken after the preparations and before the first run, so that a file made by a refused run
    // shows as a difference.
    const std::vector<std::string> antes = Entradas();
    // Puts the blank before the quoted path, so that options and names can be joined directly in
    // the table.
    const auto q = [this](const std::string& nombre) { return " '" + Ruta(nombre) + "'"; };
    struct Caso {
        std::string argumentos;
        std::string motivo;
    };
    // clang-format off
    const Caso casos[] = {
        {"--reporte" + q("origen.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--md" + q("origen.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--sh-iteracion" + q("enlace.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--sh-subsistemas" + q("duro.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--reporte" + q("sub/../origen.txt") + q("enlace.txt"), "es el archivo ORIGEN"},
        {"--reporte" + q("origen.txt") + " - <" + q("origen.txt"), "es el archivo ORIGEN"},
        {"--json" + q("enlace.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--json" + q("viejo.rep") + " --reporte" + q("enlace.rep") + q("origen.txt"), "son el mismo archivo"},
        {"--md" + q("nuevo.dmd") + " --reporte" + q("sub/../nuevo.dmd") + q("origen.txt"), "son el mismo archivo"},
        {"--md" + q("viejo.rep") + " --sh-iteracion" + q("a.dsh") + " --reporte" + q("enlace.rep") + q("origen.txt"),
         "son el mismo archivo"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        // In the case ending in "- <" the shell opens the origin as the standard input, so kivc is
        // told only a dash and has to recognise the file behind it.
        const Salida s = Correr(c.argumentos);
        EXPECT_EQ(s.estado, 2) << c.argumentos;
        EXPECT_NE(s.err.find(c.motivo), std::string::npos) << s.err;
        EXPECT_NE(s.err.find("Uso: kivc"), std::string::npos) << s.err;
        EXPECT_TRUE(s.out.empty()) << c.argumentos;
        // The case with nuevo.dmd spells in two ways a file that does not exist yet; it must still
        // be missing afterwards.
        EXPECT_EQ(Entradas(), antes) << c.argumentos;
    }
    EXPECT_EQ(LeerArchivo(origen), texto);
    // Contents are checked besides the names, because a file emptied by a refused run would keep
    // its place in the listing.
    EXPECT_EQ(LeerArchivo(Ruta("viejo.rep")), "keep");
}

TEST_F(Kivc, WriteFailuresAreReportedNamingTheFile)
{
    const std::string cadena = " '" + Ejemplo("cadena.txt") + "'";
    // Writing to /dev/full fails with "No space left on device", which gives a full disk on
    // demand. The expected messages differ: the standard output has no file name to show, while
    // the digraph and the report name theirs.
    const Salida pantalla = Correr(cadena, std::nullopt, "/dev/full");
    EXPECT_EQ(pantalla.estado, 1);
    EXPECT_EQ(pantalla.err,
              "kivc: no se pudo escribir el reporte en la salida est\xC3\xA1ndar: No space left on device\n");
    const Salida digrafo = Correr("--md /dev/full" + cadena);
    EXPECT_EQ(digrafo.estado, 1);
    EXPECT_EQ(digrafo.err, "KIV 1.0: Cannot write file \"/dev/full\". No space left on device.\n");
    const Salida reporte = Correr("--reporte /dev/full" + cadena);
    EXPECT_EQ(reporte.estado, 1);
    EXPECT_EQ(reporte.err, "KIV 1.0: Cannot write file \"/dev/full\". No space left on device.\n");
}

// --- What a failed or interrupted run leaves ----------------------------------

// The bytes of every file in the test's folder, by name.
std::map<std::string, std::string> Contenido(const std::vector<std::string>& nombres,
                                             const std::function<std::string(const std::string&)>& ruta)
{
    // Folders are left out, since only regular files have bytes to compare. The path comes from a
    // function because Ruta belongs to the fixture.
    std::map<std::string, std::string> contenido;
    for (const std::string& nombre : nombres)
        if (fs::is_regular_file(ruta(nombre))) contenido[nombre] = LeerArchivo(ruta(nombre));
    return contenido;
}

TEST_F(Kivc, FailedRunChangesNoOutputItDidNotFinish)
{
    fs::create_directories(Ruta("carpeta"));
    CrearArchivo(Ruta("largo.txt"), LeerArchivo(Ejemplo("cadena.txt")));
    // The length is given because the text holds a null byte, at which the literal would otherwise
    // end: f, CR, LF, 1, blank, x, null, CR and LF are 9 bytes.
    CrearArchivo(Ruta("nulo.txt"), std::string("f\r\n1 x\0\r\n", 9));
    CrearArchivo(Ruta("vacio.txt"), "");
    // The good run and the failing ones share these three outputs, so each failing run meets
    // finished files that it could damage.
    const std::string salidas =
        "--md '" + Ruta("s.dmd") + "' --reporte '" + Ruta("s.rep") + "' --json '" + Ruta("s.json") + "' ";
    const Salida buena = Correr(salidas + "'" + Ejemplo("cadena.txt") + "'");
    ASSERT_EQ(buena.estado, 0) << buena.err;
    const auto ruta = [this](const std::string& nombre) { return Ruta(nombre); };
    // The good run must come first: its outputs are part of this picture, which the failed runs
    // are held against.
    const std::map<std::string, std::string> antes = Contenido(Entradas(), ruta);

    struct Caso {
        std::string origen;
        bool reporteNuevo; // the origin was read: the report tells what was found
    };
    // The first group fails before the text is accepted and must leave all the outputs alone; the
    // second is read and fails later, so its report is replaced while the digraph and the JSON
    // stay.
    std::vector<Caso> casos = {
        {"'" + Ruta("falta.txt") + "'", false},
        {"'" + Ruta("carpeta") + "'", false},
        {"--limite-entrada 4 '" + Ruta("largo.txt") + "'", false},
        // Not text: refused before anything is shown.
        {"'" + Ruta("nulo.txt") + "'", false},
        // Read, but its load stops on an error: no JSON, and no ordering offered.
        {"'" + Ejemplo("error_de_carga.txt") + "'", true},
        {"'" + Ruta("vacio.txt") + "'", true},
    };
    if (::geteuid() != 0) {
        CrearArchivo(Ruta("cerrado.txt"), "f\r\n1 x\r\n");
        fs::permissions(Ruta("cerrado.txt"), fs::perms::none);
        casos.push_back({"'" + Ruta("cerrado.txt") + "'", false});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origen);
        const Salida s = Correr(salidas + c.origen);
        EXPECT_EQ(s.estado, 1);
        std::map<std::string, std::string> despues = Contenido(Entradas(), ruta);
        if (c.reporteNuevo) {
            EXPECT_NE(despues["s.rep"].find("Estado al momento del error\r\n"), std::string::npos);
            // The new report has just been checked; putting the old one back in the map lets one
            // comparison cover the remaining files.
            despues["s.rep"] = antes.at("s.rep");
        }
        EXPECT_EQ(despues, antes); // nothing new beside them either
        // Without --reporte, the standard output gets nothing.
        if (!c.reporteNuevo) {
            // Run again without outputs: what would have gone to the report must not reach the
            // standard output when the origin was refused.
            EXPECT_EQ(Correr(c.origen).out, "");
        }
    }
}

// A square system whose first independent subsystem has two functions of
// one variable: the ordering by diagonalized matrix stops on it with a
// message, its digraph left without the closing line.
const char* const kParaQueSeDetiene = "f1\r\n1 x\r\n\r\nf2\r\n1 x\r\n\r\nf3\r\n1 y\r\n1 z\r\n";

// A closed standard stream would be taken by the first file kivc opens, and
// a message meant for it would land in the digraph.
TEST_F(Kivc, ClosedStandardStreamsNeverReachTheOutputs)
{
    const std::string origen = Ruta("p.txt");
    CrearArchivo(origen, kParaQueSeDetiene);
    const std::string argumentos = "--md '" + Ruta("p.dmd") + "' --reporte '" + Ruta("p.rep") + "' --json '" +
                                   Ruta("p.json") + "' '" + origen + "'";
    // The run with its streams open gives the texts expected of the other three.
    const Salida abiertos = Correr(argumentos);
    EXPECT_EQ(abiertos.estado, 1);
    EXPECT_NE(abiertos.err.find("KIV 1.0: "), std::string::npos);
    // The stopped run's digraph, as it is kept: the header, no closing line.
    EXPECT_EQ(LeerArchivo(Ruta("p.dmd")), "Digraph {\r\n");
    // Kept in memory because the loop deletes the files before each run.
    const std::string reporte = LeerArchivo(Ruta("p.rep")), json = LeerArchivo(Ruta("p.json"));
    // Each closing follows Correr's own redirections, so the shell has already created the stdout
    // and stderr files, and Correr can still read them.
    for (const char* cierre : {"<&-", ">&-", "2>&-"}) {
        SCOPED_TRACE(cierre);
        // Without this a run that wrote nothing would pass on the files of the run before.
        for (const char* archivo : {"p.dmd", "p.rep", "p.json"}) fs::remove(Ruta(archivo));
        const Salida s = Correr(argumentos, std::nullopt, std::nullopt, cierre);
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(LeerArchivo(Ruta("p.dmd")), "Digraph {\r\n");
        EXPECT_EQ(LeerArchivo(Ruta("p.rep")), reporte);
        EXPECT_EQ(LeerArchivo(Ruta("p.json")), json);
    }
}

TEST_F(Kivc, StandardOutputNamedAsAnotherOutputIsRefused)
{
    const std::string cadena = " '" + Ejemplo("cadena.txt") + "'";
    const std::string origen = Ruta("origen.txt");
    const std::string texto = LeerArchivo(Ejemplo("cadena.txt"));
    CrearArchivo(origen, texto);
    struct Caso {
        std::string argumentos;
        std::string cierres;
        std::string motivo;
    };
    // clang-format off
    const Caso casos[] = {
        {"--json /dev/stdout" + cadena, "", "kivc: la salida est\xC3\xA1ndar y --json /dev/stdout son el mismo archivo"},
        {"--md /dev/fd/1" + cadena, "", "la salida est\xC3\xA1ndar y --md /dev/fd/1 son el mismo archivo"},
        {"--sh-iteracion '" + Ruta("stdout") + "'" + cadena, "", "la salida est\xC3\xA1ndar y --sh-iteracion"},
        {"--reporte /dev/stdout --json /dev/fd/1" + cadena, "", "--reporte /dev/stdout y --json /dev/fd/1 son el mismo archivo"},
        // The report appended to the origin.
        {"'" + origen + "'", ">>'" + origen + "'", "la salida est\xC3\xA1ndar es el archivo ORIGEN"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos + " " + c.cierres);
        // The third case names the very file that Correr makes the standard output, so the clash
        // has to be seen from the open stream, not from a name such as /dev/stdout.
        const Salida s = Correr(c.argumentos, std::nullopt, std::nullopt, c.cierres);
        EXPECT_EQ(s.estado, 2);
        EXPECT_NE(s.err.find(c.motivo), std::string::npos) << s.err;
        // When the standard output is the origin itself this text is empty in any event; for that
        // case it is the check on the origin after the loop that counts.
        EXPECT_EQ(s.out, "");
    }
    EXPECT_EQ(LeerArchivo(origen), texto);

    // The report in a file and the JSON on the standard output; outputs sent
    // to the null device, where nothing is lost.
    const Salida json = Correr("--reporte '" + Ruta("r.rep") + "' --json /dev/stdout" + cadena);
    // With the report sent to a file, the standard output is free for the JSON, so naming it there
    // is no clash.
    EXPECT_EQ(json.estado, 0) << json.err;
    // All of the standard output has to parse as one JSON text, so a single line of the report
    // among it would fail here.
    EXPECT_TRUE(nlohmann::json::accept(json.out)) << json.out.substr(0, 100);
    // The digraph, the JSON and the report all go to the same device here, which must not count as
    // a clash.
    EXPECT_EQ(Correr("--md /dev/null --json /dev/null" + cadena, std::nullopt, "/dev/null").estado, 0);
}

// As many functions as asked in one chain, each using its own variable and
// the one before: an ordering by diagonalized matrix that takes a while.
std::string Cadena(int funciones)
{
    std::string texto;
    // Cadena(2) gives f0 with x0, a blank line, and f1 with x1 and x0. With n functions on n
    // variables, and each function holding its own, the system is square and can be ordered.
    for (int i = 0; i < funciones; ++i) {
        texto += (i > 0 ? "\r\nf" : "f") + std::to_string(i) + "\r\n1 x" + std::to_string(i) + "\r\n";
        if (i > 0) texto += "1 x" + std::to_string(i - 1) + "\r\n";
    }
    return texto;
}

// kivc started straight, not through a shell, so that an end by a signal
// shows in its status. SIGHUP ignored when `sinHup`, as nohup starts it.
pid_t Lanzar(const std::vector<std::string>& argumentos, bool sinHup = false)
{
    // execv takes pointers to non-const characters but does not write through them. They point
    // into the caller's strings, which the child has as its own copy after fork.
    std::vector<char*> argv{const_cast<char*>(KIVC)};
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        // An ignored signal stays ignored across exec. A test program started with some of these
        // ignored would pass that on to kivc, and the interruption tests would wait for an end
        // that does not come.
        for (int senal : {SIGINT, SIGTERM, SIGHUP}) std::signal(senal, SIG_DFL);
        if (sinHup) std::signal(SIGHUP, SIG_IGN);
        const int nulo = ::open("/dev/null", O_RDWR);
        ::dup2(nulo, STDOUT_FILENO);
        ::dup2(nulo, STDERR_FILENO);
        ::alarm(120);
        ::execv(KIVC, argv.data());
        ::_exit(127);
    }
    // The caller must wait for this process, or it stays behind as a zombie.
    return hijo;
}

// Catches kivc in the middle of an ordering. Temporales sees the unfinished files,
// EmpezarOrdenacion returns once there is one, and each test then sends its signal, waits for the
// process and looks at what is left.
class KivcInterrumpido : public Kivc {
protected:
    void SetUp() override
    {
        // Has to come first: Ruta works only once the base class has made the folder.
        Kivc::SetUp();
        CrearArchivo(Ruta("grande.txt"), Cadena(kFunciones));
        // An old digraph under the target's name, which an interrupted run must leave as it was.
        CrearArchivo(Ruta("g.dmd"), "viejo");
    }

    std::vector<std::string> Temporales() const
    {
        // kivc's unfinished files are told by the ".kiv-" in their names; no file made by these
        // tests has it.
        std::vector<std::string> nuevos;
        for (const std::string& nombre : Entradas())
            if (nombre.find(".kiv-") != std::string::npos) nuevos.push_back(nombre);
        return nuevos;
    }

    // Starts ordering the large system and waits until the digraph's new
    // file stands beside its target. False when kivc ended first.
    bool EmpezarOrdenacion(pid_t& hijo, bool sinHup = false) const
    {
        hijo = Lanzar({"--md", Ruta("g.dmd"), "--reporte", Ruta("g.rep"), Ruta("grande.txt")}, sinHup);
        for (;;) {
            // Looked at before the state of the process, so that a new file is not missed.
            if (!Temporales().empty()) return true;
            // waitpid with WNOHANG gives 0 while the process runs. Any other result means that it
            // is over and already collected, so after a false the caller must not wait for it
            // again.
            if (::waitpid(hijo, nullptr, WNOHANG) != 0) return false;
            ::usleep(1000);
        }
    }

    // Large enough for the signal to arrive while the ordering is still under way; with a small
    // system kivc could finish first and the tests would fail.
    static constexpr int kFunciones = 20000;
};

TEST_F(KivcInterrumpido, InterruptionRemovesTheNewFilesAndEndsWithTheSignal)
{
    for (int senal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(senal);
        pid_t hijo = -1;
        ASSERT_TRUE(EmpezarOrdenacion(hijo)) << "kivc ended before its digraph was started";
        ::kill(hijo, senal);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        // The status must show an end by that same signal and not an ordinary exit code; this is
        // why Lanzar puts no shell in between.
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == senal) << estado;
        EXPECT_EQ(Temporales(), std::vector<std::string>{});
        // The old digraph stands unchanged and the report, which did not exist, is not there. This
        // also leaves the folder as it was for the next signal of the loop.
        EXPECT_EQ(LeerArchivo(Ruta("g.dmd")), "viejo");
        EXPECT_FALSE(fs::exists(Ruta("g.rep")));
    }
}

TEST_F(KivcInterrumpido, HangupIgnoredAtStartStaysIgnored)
{
    pid_t hijo = -1;
    ASSERT_TRUE(EmpezarOrdenacion(hijo, true));
    ::kill(hijo, SIGHUP);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    // The run goes on to its normal end although the hangup arrived while it was ordering.
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    // The closing brace is the last line of a complete digraph; one left by a stopped run lacks
    // it.
    EXPECT_TRUE(LeerArchivo(Ruta("g.dmd")).ends_with("}\r\n"));
    EXPECT_EQ(Temporales(), std::vector<std::string>{});
}

TEST_F(KivcInterrumpido, NewFileOfAKilledRunIsRemovedByTheNextWriteToItsTarget)
{
    pid_t hijo = -1;
    ASSERT_TRUE(EmpezarOrdenacion(hijo));
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, nullptr, 0);
    // Exactly one: at this point only the digraph has a new file, and the report has none yet.
    ASSERT_EQ(Temporales().size(), 1u); // nothing runs on SIGKILL
    EXPECT_EQ(LeerArchivo(Ruta("g.dmd")), "viejo");

    // A small system written to the same target is enough: it must clear away what the killed run
    // left and then put its own complete digraph in place.
    const Salida s = Correr("--md '" + Ruta("g.dmd") + "' '" + Ejemplo("cadena.txt") + "'");
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_EQ(Temporales(), std::vector<std::string>{});
    EXPECT_TRUE(LeerArchivo(Ruta("g.dmd")).ends_with("}\r\n"));
}

// --- Results as JSON ---------------------------------------------------------

using Json = nlohmann::json;
using prueba::Lineas;
using prueba::Listado;
using prueba::Listados;
using prueba::NombresBajo;
using prueba::NombresDeEntradas;
using prueba::Seccion;

// The keys come back sorted, so the lists they are compared with must be written in alphabetical
// order.
std::vector<std::string> Claves(const Json& objeto)
{
    std::vector<std::string> claves;
    for (const auto& [clave, valor] : objeto.items()) claves.push_back(clave);
    std::sort(claves.begin(), claves.end());
    return claves;
}

// The report is in Windows-1252 and the JSON in UTF-8, so names taken from the report pass through
// here before being compared.
std::vector<std::string> Utf8(const std::vector<std::string>& nombres)
{
    std::vector<std::string> utf8;
    for (const std::string& nombre : nombres) utf8.push_back(Utf8DesdeWindows1252(nombre));
    return utf8;
}

std::vector<std::string> Cadenas(const Json& lista)
{
    std::vector<std::string> cadenas;
    // An element that is not a string makes get throw, which fails the test instead of comparing a
    // converted value.
    for (const Json& c : lista) cadenas.push_back(c.get<std::string>());
    return cadenas;
}

using Lista = std::vector<std::string>;

// Functions and variables: the keys of a part and of a block.
void VerificarParte(const Json& parte) { EXPECT_EQ(Claves(parte), (Lista{"funciones", "variables"})); }

// The diagnosis as its report section lists it: the rank, and each part
// that is printed with its names.
void VerificarDiagnostico(const Json& d, const std::vector<std::string>& reporte)
{
    EXPECT_EQ(Claves(d),
              (Lista{"cuadrado", "grados_de_libertad", "rango_estructural", "sobredeterminado", "subdeterminado"}));
    const std::vector<std::string> seccion = Seccion(reporte, "Diagn\xF3stico estructural");
    // The next check reads the second line of the section. An assertion that fails leaves only
    // this function, and the caller goes on with its other checks.
    ASSERT_GE(seccion.size(), 2u);
    // The text after the number matters: with " de " a rank of 1 cannot match a line that says 12.
    EXPECT_TRUE(
        seccion[1].starts_with("Rango estructural: " + std::to_string(d["rango_estructural"].get<int>()) + " de "))
        << seccion[1];
    const std::pair<const char*, const char*> partes[] = {{"sobredeterminado", "Parte sobredeterminada: "},
                                                          {"subdeterminado", "Parte subdeterminada: "},
                                                          {"cuadrado", "Parte cuadrada: "}};
    for (const auto& [clave, encabezado] : partes) {
        VerificarParte(d[clave]);
        const auto en = std::find_if(seccion.begin(), seccion.end(),
                                     [&](const std::string& l) { return l.starts_with(encabezado); });
        if (en == seccion.end()) {
            // A regular system prints no part; only its square part holds names.
            if (std::string(clave) != "cuadrado") {
                // A part that the report does not print has to be empty in the JSON too, or the
                // two would disagree without notice.
                EXPECT_TRUE(d[clave]["funciones"].empty()) << clave;
                EXPECT_TRUE(d[clave]["variables"].empty()) << clave;
            }
            continue;
        }
        // The search for names starts at this part's heading, because the headings Funciones and
        // Variables are looked for anew under each part.
        const std::size_t desde = static_cast<std::size_t>(en - seccion.begin());
        EXPECT_EQ(Cadenas(d[clave]["funciones"]), Utf8(NombresBajo(seccion, desde, "Funciones", "Variables"))) << clave;
        EXPECT_EQ(Cadenas(d[clave]["variables"]), Utf8(NombresBajo(seccion, desde, "Variables", ""))) << clave;
    }
}

// MD's blocks, in order, as "Matriz subsistema dependiente" lists them.
void VerificarMD(const Json& md, const std::vector<std::string>& reporte)
{
    EXPECT_EQ(Claves(md), (Lista{"completo", "subsistemas"}));
    const std::vector<std::string> seccion = Seccion(reporte, "Ordenaci\xF3n por Matriz Diagonalizada.");
    const std::vector<Listado> bloques = Listados(seccion, "Matriz subsistema dependiente ");
    // Runs on across the subsystems: the report lists the blocks in one sequence, while the JSON
    // groups them.
    std::size_t b = 0;
    for (const Json& subsistema : md["subsistemas"]) {
        EXPECT_EQ(Claves(subsistema), (Lista{"bloques"}));
        for (const Json& bloque : subsistema["bloques"]) {
            VerificarParte(bloque);
            // Stops before reading past the report's blocks when the JSON has more; the check
            // after the loops catches the opposite case.
            ASSERT_LT(b, bloques.size());
            Lista funciones;
            // In a block's matrix the rows are labelled with functions and the columns with
            // variables.
            for (const auto& [etiqueta, entradas] : bloques[b].filas) funciones.push_back(etiqueta);
            EXPECT_EQ(Cadenas(bloque["funciones"]), Utf8(funciones)) << bloques[b].titulo;
            EXPECT_EQ(Cadenas(bloque["variables"]), Utf8(bloques[b].columnas)) << bloques[b].titulo;
            ++b;
        }
    }
    EXPECT_EQ(b, bloques.size());
    // The number of subsystems is compared only for a run that finished; after a stop the report
    // may have announced one that the JSON does not hold.
    if (md["completo"].get<bool>()) {
        EXPECT_EQ(md["subsistemas"].size(),
                  static_cast<std::size_t>(std::count_if(seccion.begin(), seccion.end(), [](const std::string& l) {
                      return l.starts_with("Subsistema independiente");
                  })));
    }
}

// SH's assignments as its MFX matrices list them; the decisions as the
// report's last row lists them; verifications and iterations are the
// functions computing a "Ver" variable and the variables set by an "It"
// function.
void VerificarSH(const Json& sh, const std::vector<std::string>& reporte, const char* variante)
{
    EXPECT_EQ(Claves(sh), (Lista{"completo", "subsistemas"}));
    const std::vector<std::string> seccion = Seccion(reporte, variante);
    const std::vector<Listado> mfx = Listados(seccion, "Matriz MFX");
    // Asserted because the loop uses one index for both lists.
    ASSERT_EQ(sh["subsistemas"].size(), mfx.size());
    // Gathered over all the subsystems, since the report gives them in a single row at its end.
    Lista decisiones;
    for (std::size_t k = 0; k < mfx.size(); ++k) {
        const Json& subsistema = sh["subsistemas"][k];
        EXPECT_EQ(Claves(subsistema), (Lista{"asignaciones", "decision", "iteracion", "verificacion"}));
        Lista funciones, variables, verificacion, iteracion;
        for (const Json& a : subsistema["asignaciones"]) {
            EXPECT_EQ(Claves(a), (Lista{"funcion", "variable"}));
            funciones.push_back(a["funcion"]);
            variables.push_back(a["variable"]);
            // The lists are rebuilt from the names: a function f3 assigned to a variable such as
            // Ver1 belongs to the verification, and a variable x2 assigned to a function such as
            // ItVer1 to the iteration.
            if (variables.back().starts_with("Ver")) verificacion.push_back(funciones.back());
            if (funciones.back().starts_with("ItVer")) iteracion.push_back(variables.back());
        }
        Lista funcionesMFX, variablesMFX;
        for (const auto& [etiqueta, entradas] : mfx[k].filas) {
            funcionesMFX.push_back(etiqueta);
            // The first entry of a row is the variable assigned to its function. With at, a row
            // without entries throws instead of reading past the end.
            variablesMFX.push_back(entradas.at(0));
        }
        EXPECT_EQ(funciones, Utf8(funcionesMFX));
        EXPECT_EQ(variables, Utf8(variablesMFX));
        // Not passed through Utf8: both sides come from the JSON, one as listed there and one
        // derived from its assignments.
        EXPECT_EQ(Cadenas(subsistema["verificacion"]), verificacion);
        EXPECT_EQ(Cadenas(subsistema["iteracion"]), iteracion);
        for (const std::string& d : Cadenas(subsistema["decision"])) decisiones.push_back(d);
    }
    // The row of decision variables is required only of a run that finished.
    if (sh["completo"].get<bool>()) {
        const auto fila = std::find(seccion.begin(), seccion.end(), "Variables de decisi\xF3n");
        ASSERT_NE(fila, seccion.end());
        // One past the title, where the names begin.
        std::size_t i = static_cast<std::size_t>(fila - seccion.begin()) + 1;
        EXPECT_EQ(decisiones, Utf8(NombresDeEntradas(seccion, i)));
    }
}

// MI's key: the documented keys, as many verification functions as
// iteration variables per block, totals that add up and that the report's
// closing lines give.
void VerificarMI(const Json& mi, const std::vector<std::string>& reporte)
{
    EXPECT_EQ(Claves(mi), (Lista{"bloques", "cota_inferior", "iteraciones"}));
    // The totals are added up again from the blocks and held first against the JSON's own totals
    // and then against the report's lines.
    std::int64_t iteraciones = 0, cota = 0, probados = 0;
    for (const Json& bloque : mi["bloques"]) {
        EXPECT_EQ(Claves(bloque), (Lista{"cota_inferior", "iteracion", "optimo", "pasos", "verificacion"}));
        EXPECT_EQ(bloque["iteracion"].size(), bloque["verificacion"].size());
        for (const Json& paso : bloque["pasos"]) EXPECT_EQ(Claves(paso), (Lista{"funcion", "variable"}));
        // A lower bound above the number of variables found would contradict the solution itself.
        EXPECT_LE(bloque["cota_inferior"].get<std::size_t>(), bloque["iteracion"].size());
        iteraciones += static_cast<std::int64_t>(bloque["iteracion"].size());
        cota += bloque["cota_inferior"].get<std::int64_t>();
        probados += bloque["optimo"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(mi["iteraciones"], iteraciones);
    EXPECT_EQ(mi["cota_inferior"], cota);
    // A run stopped by a singular block keeps the blocks before it, and
    // writes no totals.
    const bool completa = std::any_of(reporte.begin(), reporte.end(),
                                      [](const std::string& l) { return l.starts_with("Cota inferior probada: "); });
    if (!completa) return;
    // Two blocks with 2 and 3 iteration variables, bounds of 2 and 2 and only the first proven
    // must give the lines ending in 5, in 4 and in "1 de 2". Whole lines are compared, so 5 does
    // not match 50.
    for (const std::string& linea :
         {"Total de variables de iteraci\xF3n: " + std::to_string(iteraciones),
          "Cota inferior probada: " + std::to_string(cota),
          "Bloques con \xF3ptimo probado: " + std::to_string(probados) + " de " + std::to_string(mi["bloques"].size())})
        EXPECT_NE(std::find(reporte.begin(), reporte.end(), linea), reporte.end()) << linea;
}

// The JSON file of a run with --diagnostico: it parses, holds the documented
// keys and agrees with the report that run printed.
void VerificarJson(const Salida& s, const std::string& origen, const std::string& json)
{
    const std::string texto = LeerArchivo(json);
    // Checked before parsing, which would throw; this way a failure shows the beginning of the
    // text.
    ASSERT_TRUE(Json::accept(texto)) << texto.substr(0, 200);
    const Json raiz = Json::parse(texto);
    // Read from the standard output, so a run checked here must not send its report to a file.
    const std::vector<std::string> reporte = Lineas(s.out);
    // A key for each command that ran, as its title in the report shows.
    // clang-format off
    const std::pair<const char*, const char*> comandos[] = {
        {"diagnostico", "Diagn\xF3stico estructural"},
        {"md", "Ordenaci\xF3n por Matriz Diagonalizada."},
        {"sh_iteracion", "para variables de iteraci\xF3n."},
        {"sh_subsistemas", "para subsistemas."},
        {"mi", "Ordenaci\xF3n por M\xEDnimas variables de Iteraci\xF3n."}};
    // clang-format on
    Lista esperadas{"archivo", "clasificacion", "funciones", "variables"};
    for (const auto& [clave, titulo] : comandos) {
        // The title has to be a whole line of the report. The key must then be present, and must
        // be missing when the title is, so a command that was skipped leaves no trace in the JSON.
        const bool corrio = std::find(reporte.begin(), reporte.end(), titulo) != reporte.end();
        EXPECT_EQ(raiz.contains(clave), corrio) << clave;
        if (corrio) esperadas.push_back(clave);
    }
    // Claves returns sorted keys, and the commands were added in the table's order.
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(Claves(raiz), esperadas);
    // The path exactly as it was given on the command line.
    EXPECT_EQ(raiz["archivo"], origen);
    const Lista clases{"cuadrado", "sobredeterminado", "indeterminado"};
    EXPECT_NE(std::find(clases.begin(), clases.end(), raiz["clasificacion"].get<std::string>()), clases.end());
    EXPECT_TRUE(raiz["funciones"].is_number_integer());
    EXPECT_TRUE(raiz["variables"].is_number_integer());
    // For this reason the callers always ask for --diagnostico; reading a missing key of a const
    // object below would be undefined.
    ASSERT_TRUE(raiz.contains("diagnostico"));
    VerificarDiagnostico(raiz["diagnostico"], reporte);
    if (raiz.contains("md")) VerificarMD(raiz["md"], reporte);
    if (raiz.contains("sh_iteracion")) VerificarSH(raiz["sh_iteracion"], reporte, "para variables de iteraci\xF3n.");
    if (raiz.contains("sh_subsistemas")) VerificarSH(raiz["sh_subsistemas"], reporte, "para subsistemas.");
    if (raiz.contains("mi")) VerificarMI(raiz["mi"], reporte);
}

// Every command, its outputs named after `base`; the heuristic selection
// only with `sh`.
std::string Todo(const std::string& base, bool sh)
{
    // The origin is left out, so that the caller can add more options before it. With the base "x"
    // the files are x.dmd, x.i.dsh, x.s.dsh and x.json; the quotes let the path hold blanks.
    return "--diagnostico --md '" + base + ".dmd'" +
           (sh ? " --sh-iteracion '" + base + ".i.dsh' --sh-subsistemas '" + base + ".s.dsh'" : "") + " --json '" +
           base + ".json'";
}

TEST_F(Kivc, JsonOfEveryExampleAgreesWithTheReport)
{
    for (const auto& entrada : fs::directory_iterator(KIV_EXAMPLES_DIR)) {
        const std::string nombre = entrada.path().filename();
        SCOPED_TRACE(nombre);
        const std::string base = Ruta(nombre);
        // The status is not checked here, because an ordering that an example does not allow is
        // skipped and makes it 1; VerificarJson looks instead at which titles the report has.
        const Salida s = Correr(Todo(base, true) + " --mi '" + entrada.path().string() + "'");
        // A file whose load stops on an error has no JSON.
        if (s.out.find("Estado al momento del error\r\n") != std::string::npos) {
            // The missing file is the result expected, and there is nothing more to compare.
            EXPECT_FALSE(fs::exists(base + ".json"));
            continue;
        }
        VerificarJson(s, entrada.path().string(), base + ".json");
    }
}

// The heuristic selection of the two largest models (rajat01, bayer10) can
// take most of kivc's minute under the sanitizers on a busy machine; MD and
// the diagnosis cover them.
constexpr int kMayorParaSH = 5000;

TEST_F(Kivc, JsonOfEveryRealModelAgreesWithTheReport)
{
    const auto carpeta = prueba::CarpetaDatosReales();
    // The real models are not required to run the tests; without their folder this one is skipped.
    if (!fs::is_directory(carpeta)) GTEST_SKIP() << "no real systems at " << carpeta;
    for (const prueba::SistemaReal& sistema : prueba::SistemasReales()) {
        SCOPED_TRACE(sistema.archivo);
        const std::string origen = (carpeta / sistema.archivo).string();
        const std::string base = Ruta(sistema.archivo);
        // A model of exactly 5000 equations still gets the heuristic selection; from 5001 on it is
        // left out.
        const Salida s = Correr(Todo(base, sistema.ecuaciones <= kMayorParaSH) + " '" + origen + "'");
        EXPECT_EQ(s.estado, 0) << s.err;
        VerificarJson(s, origen, base + ".json");
        // Parsed again because VerificarJson keeps its own copy. The checks that follow hold the
        // JSON against the known size of the model, and not only against the report.
        const Json raiz = Json::parse(LeerArchivo(base + ".json"));
        EXPECT_EQ(raiz["clasificacion"], "cuadrado");
        EXPECT_EQ(raiz["funciones"], sistema.ecuaciones);
        EXPECT_EQ(raiz["diagnostico"]["rango_estructural"], sistema.ecuaciones);
        EXPECT_TRUE(raiz["md"]["completo"].get<bool>());
        // The same condition as in the call: without the options these keys do not exist, and the
        // const object must not be asked for them.
        if (sistema.ecuaciones <= kMayorParaSH) {
            EXPECT_TRUE(raiz["sh_iteracion"]["completo"].get<bool>());
            EXPECT_TRUE(raiz["sh_subsistemas"]["completo"].get<bool>());
        }
        EXPECT_EQ(raiz["md"]["subsistemas"].size(), static_cast<std::size_t>(sistema.subsistemas));
        // Each model's outputs are removed before the next one, so that the large ones do not pile
        // up in the folder.
        fs::remove(base + ".json");
        for (const char* extension : {".dmd", ".i.dsh", ".s.dsh"}) fs::remove(base + extension);
    }
}

TEST_F(Kivc, JsonNamesAreUtf8AndUntrimmed)
{
    const Salida s = Correr("--json '" + Ruta("r.json") + "' --diagnostico '" + Ejemplo("separador_flash.txt") + "'");
    ASSERT_EQ(s.estado, 0) << s.err;
    const Json raiz = Json::parse(LeerArchivo(Ruta("r.json")));
    // "Alimentaci\xF3n" in the file; its variables keep their leading blank.
    EXPECT_EQ(raiz["diagnostico"]["cuadrado"]["funciones"][0], "Alimentaci\xC3\xB3n");
    // The blank belongs to the name as the file has it; a name trimmed on its way to the JSON
    // would begin with another character.
    EXPECT_EQ(raiz["diagnostico"]["cuadrado"]["variables"][0].get<std::string>().front(), ' ');
}

// Rings of 40, 60 and 80 functions in which four functions share the same
// three variables: square, and structurally singular.
std::string AnillosSingulares()
{
    std::string texto;
    for (const int n : {40, 60, 80})
        for (int f = 0; f < n; ++f) {
            // The first four functions take variables 0, 1 and 2, and at most three of them can be
            // matched, which makes the ring singular. The others take their neighbours: with n =
            // 40, function 4 has 3, 4 and 5, and function 39 has 38, 39 and, by the remainder, 0.
            const int a = f < 4 ? 0 : f - 1, b = f < 4 ? 1 : f, c = f < 4 ? 2 : (f + 1) % n;
            // The ring's size goes into the names, so the three rings share no variable and are
            // independent of each other.
            texto += (texto.empty() ? "" : "\r\n") + ("r" + std::to_string(n) + "f" + std::to_string(f)) + "\r\n";
            for (const int v : {a, b, c}) texto += "1 r" + std::to_string(n) + "x" + std::to_string(v) + "\r\n";
        }
    return texto;
}

TEST_F(Kivc, MDStopsOnSingularRingsWithTheMessage)
{
    CrearArchivo(Ruta("anillos.txt"), AnillosSingulares());
    const Salida s = Correr("--md '" + Ruta("anillos.dmd") + "' '" + Ruta("anillos.txt") + "'");
    EXPECT_EQ(s.estado, 1);
    // The capital in "Inconsistente" tells this message, given by the ordering, from the one given
    // on loading an inconsistent system.
    EXPECT_EQ(s.err, "KIV 1.0: Error. Sistema Inconsistente o dependiente.\n");
    // It stops before listing a single dependent block.
    EXPECT_EQ(s.out.find("Matriz subsistema dependiente"), std::string::npos);
}

// A Linux editor's line ends and UTF-8 give the digraphs of the file itself.
TEST_F(Kivc, LFAndUtf8TwinsGiveTheSameDigraphs)
{
    for (const char* nombre : {"cadena.txt", "separador_flash.txt"}) {
        const std::string original = LeerArchivo(Ejemplo(nombre));
        std::string lf;
        for (const char c : original)
            if (c != '\r') lf += c;
        // The first is the file itself and gives the reference. The second changes only the line
        // ends and the third only the encoding, so a difference points to one of the two.
        const std::vector<std::string> gemelos = {original, lf, Utf8DesdeWindows1252(original)};
        std::vector<std::string> digrafos;
        for (std::size_t k = 0; k < gemelos.size(); ++k) {
            const std::string base = Ruta("g" + std::to_string(k));
            CrearArchivo(base + ".txt", gemelos[k]);
            const Salida s = Correr("--md '" + base + ".dmd' --sh-iteracion '" + base + ".dsh' '" + base + ".txt'");
            EXPECT_EQ(s.estado, 0) << nombre << " " << k << ": " << s.err;
            // Both digraphs joined into one text, so that one comparison for each twin covers the
            // two orderings.
            digrafos.push_back(LeerArchivo(base + ".dmd") + LeerArchivo(base + ".dsh"));
        }
        EXPECT_EQ(digrafos[1], digrafos[0]) << nombre;
        EXPECT_EQ(digrafos[2], digrafos[0]) << nombre;
    }
}

} // namespace
} // namespace kiv

// kivc run as a user runs it: its output streams, files and exit status.
#include "Archivos.h"
#include "Descriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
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
    for (int intento = 0; intento < 3000 && fd < 0; ++intento) {
        fd = ::open(tubo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) ::usleep(10000);
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    EscribirTodo(fd, bytes);
    ::close(fd);
}

class Kivc : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / "kiv-kivc" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    std::string Ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }
    static std::string Ejemplo(const std::string& nombre) { return std::string(KIV_EXAMPLES_DIR) + "/" + nombre; }

    // Runs kivc with the arguments (quoted by the caller where needed), its
    // standard input fed through a pipe with `entrada` when given, and its
    // standard output going to `salida` (read back only when it is ours). A
    // kivc that hangs is ended after a minute rather than hang the test.
    Salida Correr(const std::string& argumentos, const std::optional<std::string>& entrada = std::nullopt,
                  const std::optional<std::string>& salida = std::nullopt) const
    {
        const std::string out = salida.value_or(Ruta("stdout")), err = Ruta("stderr");
        const std::string orden =
            std::string("LC_ALL=C exec '") + KIVC + "' " + argumentos + " >'" + out + "' 2>'" + err + "'";
        int tubo[2] = {-1, -1};
        if (entrada && ::pipe(tubo) != 0) return {};
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            if (entrada) {
                ::dup2(tubo[0], STDIN_FILENO);
                ::close(tubo[0]);
                ::close(tubo[1]);
            }
            ::alarm(60);
            ::execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (entrada) {
            ::close(tubo[0]);
            // kivc may stop reading early; a broken pipe is no failure of the test.
            const auto anterior = std::signal(SIGPIPE, SIG_IGN);
            EscribirTodo(tubo[1], *entrada);
            ::close(tubo[1]);
            std::signal(SIGPIPE, anterior);
        }
        int crudo = 0;
        struct rusage uso {};
        ::wait4(hijo, &crudo, 0, &uso);
        Salida s;
        s.estado = WIFEXITED(crudo) ? WEXITSTATUS(crudo) : -1;
        if (!salida) s.out = LeerArchivo(out);
        s.err = LeerArchivo(err);
        s.memoriaKb = uso.ru_maxrss;
        return s;
    }

    // The names in the test's folder, kivc's own output files aside.
    std::vector<std::string> Entradas() const
    {
        std::vector<std::string> nombres;
        for (const auto& entrada : fs::directory_iterator(carpeta_)) {
            const std::string nombre = entrada.path().filename();
            if (nombre != "stdout" && nombre != "stderr") nombres.push_back(nombre);
        }
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    fs::path carpeta_;
};

std::string SinMemoria(const std::string& reporte) { return reporte.substr(0, reporte.find("Memoria consumida: ")); }

TEST_F(Kivc, InconsistentSystemLoadsPrintsItsTextAndExitsZero)
{
    const Salida s = Correr("'" + Ejemplo("inconsistente.txt") + "'");
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out, LeerArchivo(Ejemplo("inconsistente.txt")) + "\r\n");
    EXPECT_EQ(s.err, "KIV 1.0: Error. Sistema inconsistente o dependiente.\n");
}

TEST_F(Kivc, LoadErrorExitsOneWithBothMessagesAndTheListings)
{
    const Salida s = Correr("'" + Ejemplo("error_de_carga.txt") + "'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "KIV 1.0: Error. Range check error\nKIV 1.0: Error en archivo origen.\n");
    for (const char* listado : {"Estado al momento del error\r\n", "Lista de variables\r\r\n", "Lista de funciones\r\r\n",
                                "Matriz de incidencia\r\n"})
        EXPECT_NE(s.out.find(listado), std::string::npos) << listado;
}

TEST_F(Kivc, ReportFileHoldsExactlyWhatStdoutWouldHold)
{
    const Salida pantalla = Correr("--md '" + Ruta("a.dmd") + "' '" + Ejemplo("cadena.txt") + "'");
    const Salida archivo =
        Correr("--md '" + Ruta("a.dmd") + "' --reporte '" + Ruta("out.rep") + "' '" + Ejemplo("cadena.txt") + "'");
    EXPECT_EQ(archivo.estado, 0);
    EXPECT_TRUE(archivo.out.empty());
    EXPECT_EQ(SinMemoria(LeerArchivo(Ruta("out.rep"))), SinMemoria(pantalla.out));
    EXPECT_NE(pantalla.out.find("Matriz ordenada"), std::string::npos);
}

TEST_F(Kivc, RunsEveryOrderingInTheOrderGiven)
{
    const Salida s = Correr("--sh-subsistemas '" + Ruta("c.dsh") + "' --md '" + Ruta("a.dmd") + "' --sh-iteracion '" +
                            Ruta("b.dsh") + "' '" + Ejemplo("separador_flash.txt") + "'");
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_TRUE(s.err.empty()) << s.err;
    const std::size_t sub = s.out.find("para subsistemas.");
    const std::size_t md = s.out.find("Ordenaci\xF3n por Matriz Diagonalizada.");
    const std::size_t it = s.out.find("para variables de iteraci\xF3n.");
    ASSERT_NE(it, std::string::npos);
    EXPECT_LT(sub, md);
    EXPECT_LT(md, it);
    for (const char* d : {"a.dmd", "b.dsh", "c.dsh"}) EXPECT_EQ(LeerArchivo(Ruta(d)).substr(0, 9), "Digraph {") << d;
}

TEST_F(Kivc, UnavailableOrderingIsSkippedWithAReasonAndExitsOne)
{
    CrearArchivo(Ruta("viejo.dmd"), "keep");
    const Salida s = Correr("--md '" + Ruta("viejo.dmd") + "' --sh-iteracion '" + Ruta("b.dsh") + "' '" +
                            Ejemplo("indeterminado.txt") + "'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.err.find("kivc: Ordenar MD no est"), std::string::npos) << s.err;
    EXPECT_EQ(LeerArchivo(Ruta("viejo.dmd")), "keep");
    EXPECT_NE(s.out.find("para variables de iteraci\xF3n."), std::string::npos);
}

TEST_F(Kivc, DigraphOfPlainNamesIsReadByGraphviz)
{
    if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "Graphviz's dot is not installed";
    const Salida s = Correr("--md '" + Ruta("a.dmd") + "' '" + Ejemplo("cadena.txt") + "'");
    ASSERT_EQ(s.estado, 0);
    const std::string orden = "dot -Tsvg '" + Ruta("a.dmd") + "' -o '" + Ruta("a.svg") + "' 2>/dev/null";
    EXPECT_EQ(std::system(orden.c_str()), 0);
    EXPECT_NE(LeerArchivo(Ruta("a.svg")).find("Sub0_2"), std::string::npos);
}

TEST_F(Kivc, BadInputGivesAMessageAndExitsOne)
{
    fs::create_directories(Ruta("carpeta"));
    const std::string origen = Ruta("origen.txt");
    CrearArchivo(origen, LeerArchivo(Ejemplo("cadena.txt")));
    struct Caso {
        std::string argumentos;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"'" + Ruta("falta.txt") + "'", "KIV 1.0: Cannot open file \"" + Ruta("falta.txt") + "\". No such file or directory.\n"},
        {"'" + Ruta("carpeta") + "'", "KIV 1.0: Cannot open file \"" + Ruta("carpeta") + "\". Is a directory.\n"},
        {"--reporte '" + Ruta("no-hay/r.rep") + "' '" + origen + "'",
         "KIV 1.0: Cannot create file \"" + Ruta("no-hay/r.rep") + "\". No such file or directory.\n"},
        {"--reporte '" + Ruta("carpeta") + "' '" + origen + "'",
         "KIV 1.0: Cannot create file \"" + Ruta("carpeta") + "\". Is a directory.\n"},
    };
    for (const Caso& c : casos) {
        const Salida s = Correr(c.argumentos);
        EXPECT_EQ(s.estado, 1) << c.argumentos;
        EXPECT_EQ(s.err, c.mensaje);
    }
    EXPECT_EQ(LeerArchivo(origen), LeerArchivo(Ejemplo("cadena.txt")));
}

TEST_F(Kivc, UnreadableFileGivesAMessageAndExitsOne)
{
    if (geteuid() == 0) GTEST_SKIP() << "running as root: every file is readable";
    const std::string origen = Ruta("cerrado.txt");
    CrearArchivo(origen, "f\r\n1 x\r\n");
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
    const Caso casos[] = {{"", 2},
                          {"--md", 2},
                          {"--desconocida x.txt", 2},
                          {"a.txt b.txt", 2},
                          {"--limite-entrada", 2},
                          {"--limite-entrada diez a.txt", 2},
                          {"--limite-entrada -1 a.txt", 2},
                          {"--limite-entrada 99999999999999999999 a.txt", 2},
                          {"--help", 0},
                          {"--version", 0}};
    for (const Caso& c : casos) {
        const Salida s = Correr(c.argumentos);
        EXPECT_EQ(s.estado, c.estado) << c.argumentos;
        if (c.estado == 2) {
            EXPECT_NE(s.err.find("Uso: kivc"), std::string::npos) << c.argumentos;
        }
    }
    EXPECT_NE(Correr("--version").out.find("1.0.0.0"), std::string::npos);
}

TEST_F(Kivc, PipeAndStandardInputGiveTheReportOfTheRegularFile)
{
    const std::string bytes = LeerArchivo(Ejemplo("separador_flash.txt"));
    const std::string md = "--md '" + Ruta("s.dmd") + "' ";
    const Salida archivo = Correr(md + "'" + Ejemplo("separador_flash.txt") + "'");
    ASSERT_EQ(archivo.estado, 0) << archivo.err;
    const std::string digrafo = LeerArchivo(Ruta("s.dmd"));

    ASSERT_EQ(::mkfifo(Ruta("tubo").c_str(), 0600), 0);
    std::thread escritor(EscribirEnTubo, Ruta("tubo"), bytes);
    const Salida tubo = Correr(md + "'" + Ruta("tubo") + "'");
    escritor.join();
    const std::string digrafoTubo = LeerArchivo(Ruta("s.dmd"));
    const Salida guion = Correr(md + "-", bytes);
    const std::string digrafoGuion = LeerArchivo(Ruta("s.dmd"));
    const Salida devStdin = Correr(md + "/dev/stdin", bytes);

    for (const Salida* s : {&tubo, &guion, &devStdin}) {
        EXPECT_EQ(s->estado, 0) << s->err;
        EXPECT_EQ(s->err, archivo.err);
        EXPECT_EQ(SinMemoria(s->out), SinMemoria(archivo.out));
    }
    EXPECT_EQ(digrafoTubo, digrafo);
    EXPECT_EQ(digrafoGuion, digrafo);
    EXPECT_EQ(LeerArchivo(Ruta("s.dmd")), digrafo);
}

TEST_F(Kivc, EndlessInputStopsAtTheDefaultLimitInBoundedMemory)
{
    const Salida s = Correr("/dev/zero");
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "KIV 1.0: El archivo \"/dev/zero\" pasa del l\xEDmite de entrada de 1073741824 bytes.\n");
    EXPECT_TRUE(s.out.empty());
    // The gigabyte read and little more; without the limit it grows until
    // the system ends it.
    EXPECT_LT(s.memoriaKb, 1536L * 1024) << s.memoriaKb << " KiB";
}

TEST_F(Kivc, InputLimitIsSetInBytes)
{
    const std::string origen = Ruta("s.txt");
    CrearArchivo(origen, "f\r\n1 x\r\n"); // 8 bytes
    const Salida dentro = Correr("--limite-entrada 8 '" + origen + "'");
    EXPECT_EQ(dentro.estado, 0) << dentro.err;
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
    fs::create_symlink(origen, Ruta("enlace.txt"));
    fs::create_symlink("viejo.rep", Ruta("enlace.rep"));
    fs::create_hard_link(origen, Ruta("duro.txt"));
    const std::vector<std::string> antes = Entradas();
    const auto q = [this](const std::string& nombre) { return " '" + Ruta(nombre) + "'"; };
    struct Caso {
        std::string argumentos;
        std::string motivo;
    };
    const Caso casos[] = {
        {"--reporte" + q("origen.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--md" + q("origen.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--sh-iteracion" + q("enlace.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--sh-subsistemas" + q("duro.txt") + q("origen.txt"), "es el archivo ORIGEN"},
        {"--reporte" + q("sub/../origen.txt") + q("enlace.txt"), "es el archivo ORIGEN"},
        {"--reporte" + q("origen.txt") + " - <" + q("origen.txt"), "es el archivo ORIGEN"},
        {"--md" + q("nuevo.dmd") + " --reporte" + q("sub/../nuevo.dmd") + q("origen.txt"), "son el mismo archivo"},
        {"--md" + q("viejo.rep") + " --sh-iteracion" + q("a.dsh") + " --reporte" + q("enlace.rep") + q("origen.txt"),
         "son el mismo archivo"},
    };
    for (const Caso& c : casos) {
        const Salida s = Correr(c.argumentos);
        EXPECT_EQ(s.estado, 2) << c.argumentos;
        EXPECT_NE(s.err.find(c.motivo), std::string::npos) << s.err;
        EXPECT_NE(s.err.find("Uso: kivc"), std::string::npos) << s.err;
        EXPECT_TRUE(s.out.empty()) << c.argumentos;
        EXPECT_EQ(Entradas(), antes) << c.argumentos;
    }
    EXPECT_EQ(LeerArchivo(origen), texto);
    EXPECT_EQ(LeerArchivo(Ruta("viejo.rep")), "keep");
}

TEST_F(Kivc, WriteFailuresAreReportedNamingTheFile)
{
    const std::string cadena = " '" + Ejemplo("cadena.txt") + "'";
    const Salida pantalla = Correr(cadena, std::nullopt, "/dev/full");
    EXPECT_EQ(pantalla.estado, 1);
    EXPECT_EQ(pantalla.err, "kivc: no se pudo escribir el reporte en la salida est\xC3\xA1ndar: No space left on device\n");
    const Salida digrafo = Correr("--md /dev/full" + cadena);
    EXPECT_EQ(digrafo.estado, 1);
    EXPECT_EQ(digrafo.err, "KIV 1.0: Cannot write file \"/dev/full\". No space left on device.\n");
    const Salida reporte = Correr("--reporte /dev/full" + cadena);
    EXPECT_EQ(reporte.estado, 1);
    EXPECT_EQ(reporte.err, "KIV 1.0: Cannot write file \"/dev/full\". No space left on device.\n");
}

} // namespace
} // namespace kiv

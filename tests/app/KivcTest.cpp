// kivc run as a user runs it: its output streams, files and exit status.
#include "Archivos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kiv {
namespace {

namespace fs = std::filesystem;

struct Salida {
    int estado = -1;
    std::string out;
    std::string err;
};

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

    // Runs kivc with the arguments (quoted by the caller where needed).
    Salida Correr(const std::string& argumentos) const
    {
        const std::string out = Ruta("stdout"), err = Ruta("stderr");
        const std::string orden = std::string("LC_ALL=C '") + KIVC + "' " + argumentos + " >'" + out + "' 2>'" + err + "'";
        const int crudo = std::system(orden.c_str());
        Salida s;
        s.estado = WIFEXITED(crudo) ? WEXITSTATUS(crudo) : -1;
        s.out = LeerArchivo(out);
        s.err = LeerArchivo(err);
        return s;
    }

    fs::path carpeta_;
};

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
    const auto sinMemoria = [](std::string t) { return t.substr(0, t.find("Memoria consumida: ")); };
    EXPECT_EQ(sinMemoria(LeerArchivo(Ruta("out.rep"))), sinMemoria(pantalla.out));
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
    const Caso casos[] = {{"", 2}, {"--md", 2}, {"--desconocida x.txt", 2}, {"a.txt b.txt", 2},
                          {"--help", 0}, {"--version", 0}};
    for (const Caso& c : casos) {
        const Salida s = Correr(c.argumentos);
        EXPECT_EQ(s.estado, c.estado) << c.argumentos;
        if (c.estado == 2) {
            EXPECT_NE(s.err.find("Uso: kivc"), std::string::npos) << c.argumentos;
        }
    }
    EXPECT_NE(Correr("--version").out.find("1.0.0.0"), std::string::npos);
}

} // namespace
} // namespace kiv

// Reading with a limit, saving whole or not at all, and telling files apart.
#include "core/Archivos.h"
#include "core/EscrituraSegura.h"
#include "core/IdentidadArchivo.h"
#include "core/NombreTemporal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kiv {
namespace {

namespace fs = std::filesystem;

class Archivos : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("kiv-archivos-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    std::string Ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }
    // The names in the folder, so that a file left behind shows.
    std::vector<std::string> Entradas() const
    {
        std::vector<std::string> nombres;
        for (const auto& entrada : fs::directory_iterator(carpeta_)) nombres.push_back(entrada.path().filename());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    fs::path carpeta_;
};

TEST_F(Archivos, InputUpToTheLimitIsReadAndOneByteMoreIsRefused)
{
    CrearArchivo(Ruta("diez"), "0123456789");
    EXPECT_EQ(CargarArchivo(Ruta("diez"), 10), "0123456789");
    try {
        CargarArchivo(Ruta("diez"), 9);
        FAIL() << "no error";
    } catch (const EEntradaExcedida& error) {
        EXPECT_EQ(error.what(), "El archivo \"" + Ruta("diez") + "\" pasa del l\xEDmite de entrada de 9 bytes.");
    }
    CrearArchivo(Ruta("vacio"), "");
    EXPECT_EQ(CargarArchivo(Ruta("vacio"), 0), "");
}

TEST_F(Archivos, EndlessStreamStopsRightPastTheLimit)
{
    // 64 MiB of zeros would take seconds and the memory to match if the
    // reading went on to the end of memory.
    EXPECT_THROW(CargarArchivo("/dev/zero", 64 << 20), EEntradaExcedida);
}

// Reading stops at the first piece the caller refuses, whatever follows: a
// file, or an endless stream.
TEST_F(Archivos, ReadingStopsAtThePieceTheCallerRefuses)
{
    const auto sinNulos = [](std::string_view pieza) { return pieza.find('\0') == std::string_view::npos; };
    const std::string texto = std::string(100, 'a') + '\0' + std::string(40 << 20, 'b');
    CrearArchivo(Ruta("nulo"), texto);
    const std::string leido = CargarArchivo(Ruta("nulo"), kLimiteEntrada, sinNulos);
    EXPECT_LT(leido.size(), texto.size());
    EXPECT_EQ(leido.substr(0, 101), texto.substr(0, 101));
    EXPECT_EQ(CargarArchivo(Ruta("nulo"), kLimiteEntrada, [](std::string_view) { return true; }), texto);
    const std::string ceros = CargarArchivo("/dev/zero", kLimiteEntrada, sinNulos);
    EXPECT_FALSE(ceros.empty());
    EXPECT_LE(ceros.size(), std::size_t{16} << 20);
}

TEST_F(Archivos, PipeIsReadOnceToItsEndAcrossBlocks)
{
    ASSERT_EQ(::mkfifo(Ruta("tubo").c_str(), 0600), 0);
    // More than a block, written in pieces.
    std::string esperado;
    for (int i = 0; i < 20000; ++i) esperado += "linea " + std::to_string(i) + "\r\n";
    std::thread escritor([&] {
        const int fd = ::open(Ruta("tubo").c_str(), O_WRONLY);
        for (std::size_t p = 0; p < esperado.size(); p += 1000) {
            const std::string trozo = esperado.substr(p, 1000);
            if (::write(fd, trozo.data(), trozo.size()) != static_cast<ssize_t>(trozo.size())) break;
        }
        ::close(fd);
    });
    const std::string leido = CargarArchivo(Ruta("tubo"));
    escritor.join();
    EXPECT_EQ(leido, esperado);
}

TEST_F(Archivos, SaveReplacesTheFileKeepingItsPermissionsAndLeavesNothingBeside)
{
    CrearArchivo(Ruta("r.rep"), "viejo");
    ASSERT_EQ(::chmod(Ruta("r.rep").c_str(), 0640), 0);
    GuardarArchivo(Ruta("r.rep"), "nuevo");
    EXPECT_EQ(LeerArchivo(Ruta("r.rep")), "nuevo");
    struct stat info {};
    ASSERT_EQ(::stat(Ruta("r.rep").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Entradas(), std::vector<std::string>{"r.rep"});
}

TEST_F(Archivos, SaveThroughASymbolicLinkReplacesTheFileItLeadsTo)
{
    fs::create_directories(Ruta("datos"));
    CrearArchivo(Ruta("datos/r.rep"), "viejo");
    fs::create_symlink("datos/r.rep", Ruta("enlace.rep"));
    GuardarArchivo(Ruta("enlace.rep"), "nuevo");
    EXPECT_TRUE(fs::is_symlink(Ruta("enlace.rep")));
    EXPECT_EQ(LeerArchivo(Ruta("datos/r.rep")), "nuevo");
    // A link to a file not there yet creates that file.
    fs::create_symlink("datos/otro.rep", Ruta("colgante.rep"));
    GuardarArchivo(Ruta("colgante.rep"), "x");
    EXPECT_EQ(LeerArchivo(Ruta("datos/otro.rep")), "x");
}

TEST_F(Archivos, LongestNameTheSystemTakesIsSaved)
{
    const std::string nombre(255, 'r');
    GuardarArchivo(Ruta(nombre), "bytes");
    EXPECT_EQ(LeerArchivo(Ruta(nombre)), "bytes");
    EXPECT_EQ(Entradas(), std::vector<std::string>{nombre});
}

TEST_F(Archivos, WriterDroppedUnconfirmedLeavesTheFileAsItWas)
{
    CrearArchivo(Ruta("d.dmd"), "viejo");
    {
        EscrituraSegura archivo(Ruta("d.dmd"));
        archivo.Escribir("a medias");
        EXPECT_EQ(Entradas().size(), 2u); // the new file, beside the old one
    }
    EXPECT_EQ(LeerArchivo(Ruta("d.dmd")), "viejo");
    EXPECT_EQ(Entradas(), std::vector<std::string>{"d.dmd"});
}

// A process id that no process has: a child that has ended and been waited for.
pid_t ProcesoTerminado()
{
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    ::waitpid(hijo, nullptr, 0);
    return hijo;
}

// A killed writer leaves its new file beside the target; the next write to
// that target removes it, and only it: a live process's file, another
// target's and names of another shape stay.
TEST_F(Archivos, NextSaveRemovesTheNewFilesOfProcessesThatNoLongerExist)
{
    const std::string muerto = std::to_string(ProcesoTerminado());
    const std::string vivo = std::to_string(::getpid());
    struct Caso {
        std::string nombre;
        bool queda;
    };
    // clang-format off
    const Caso casos[] = {
        {".t.rep.kiv-" + muerto + "-0-123456", false},
        {".t.rep.kiv-" + muerto + "-17-0", false},
        {".t.rep.kiv-" + vivo + "-0-123456", true},   // a write of this process, in flight
        {".t.rep.kiv-1-0-123456", true},              // a process that exists, not ours to signal
        {".u.rep.kiv-" + muerto + "-0-123456", true}, // another target's
        {".t.rep.kiv-" + muerto + "-0-123456.bak", true},
        {".t.rep.kiv-" + muerto + "-x-123456", true},
        {".t.rep.kiv-0-0-1", true},                   // no process has id 0
        {"t.rep.kiv-" + muerto + "-0-123456", true},  // not hidden: the user's
    };
    // clang-format on
    for (const Caso& c : casos) CrearArchivo(Ruta(c.nombre), "a medias");
    GuardarArchivo(Ruta("t.rep"), "nuevo");
    EXPECT_EQ(LeerArchivo(Ruta("t.rep")), "nuevo");
    for (const Caso& c : casos) EXPECT_EQ(fs::exists(Ruta(c.nombre)), c.queda) << c.nombre;
}

TEST_F(Archivos, NewFileNameTellsItsProcess)
{
    const fs::path destino = Ruta("r.rep");
    const fs::path temporal = NombreTemporal(destino, 3);
    EXPECT_EQ(temporal.parent_path(), destino.parent_path());
    EXPECT_EQ(DuenoDelTemporal(destino, temporal.filename().string()), ::getpid());
    EXPECT_EQ(DuenoDelTemporal(Ruta("s.rep"), temporal.filename().string()), std::nullopt);
    // The target's name is cut short in the new file's name, which stays within 255 bytes.
    const fs::path largo = Ruta(std::string(255, 'r'));
    const std::string nombreLargo = fs::path(NombreTemporal(largo, 0)).filename().string();
    EXPECT_LE(nombreLargo.size(), 255u);
    EXPECT_EQ(DuenoDelTemporal(largo, nombreLargo), ::getpid());
}

TEST_F(Archivos, FailuresNameTheTarget)
{
    fs::create_directories(Ruta("carpeta"));
    struct Caso {
        std::string ruta;
        std::string mensaje;
    };
    // clang-format off
    const Caso casos[] = {
        {Ruta("carpeta"), "Cannot create file \"" + Ruta("carpeta") + "\". Is a directory"},
        {Ruta("no-hay/r.rep"), "Cannot create file \"" + Ruta("no-hay/r.rep") + "\". No such file or directory"},
        // A device is written straight: there is nothing to keep.
        {"/dev/full", "Cannot write file \"/dev/full\". No space left on device"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        try {
            GuardarArchivo(c.ruta, "bytes");
            ADD_FAILURE() << "no error for " << c.ruta;
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.what(), c.mensaje);
        }
    }
    EXPECT_EQ(Entradas(), std::vector<std::string>{"carpeta"});
}

TEST_F(Archivos, SaveToAPipeWritesStraightThroughIt)
{
    // As "--reporte /dev/stdout" does when the output is piped.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    GuardarArchivo("/dev/fd/" + std::to_string(tubo[1]), "por el tubo");
    ::close(tubo[1]);
    char leido[64] = {};
    EXPECT_EQ(::read(tubo[0], leido, sizeof leido), 11);
    ::close(tubo[0]);
    EXPECT_STREQ(leido, "por el tubo");
}

TEST_F(Archivos, OneFileUnderEverySpelling)
{
    CrearArchivo(Ruta("a.txt"), "a");
    CrearArchivo(Ruta("b.txt"), "b");
    fs::create_directories(Ruta("sub"));
    fs::create_symlink(Ruta("a.txt"), Ruta("enlace.txt"));
    fs::create_hard_link(Ruta("a.txt"), Ruta("duro.txt"));
    fs::create_symlink("nuevo.txt", Ruta("colgante.txt"));
    struct Caso {
        std::string a;
        std::string b;
        bool mismo;
    };
    // clang-format off
    const Caso casos[] = {
        {Ruta("a.txt"), Ruta("a.txt"), true},
        {Ruta("a.txt"), Ruta("sub/../a.txt"), true},
        {Ruta("a.txt"), Ruta("./a.txt"), true},
        {Ruta("a.txt"), Ruta("enlace.txt"), true},
        {Ruta("a.txt"), Ruta("duro.txt"), true},
        {Ruta("a.txt"), Ruta("b.txt"), false},
        // Files not there yet: by their path, links followed.
        {Ruta("nuevo.txt"), Ruta("sub/../nuevo.txt"), true},
        {Ruta("nuevo.txt"), Ruta("colgante.txt"), true},
        {Ruta("nuevo.txt"), Ruta("otro.txt"), false},
        {Ruta("a.txt"), Ruta("nuevo.txt"), false},
    };
    // clang-format on
    for (const Caso& c : casos) EXPECT_EQ(MismoArchivo(c.a, c.b), c.mismo) << c.a << " / " << c.b;
}

} // namespace
} // namespace kiv

#include "Digrafo.h"

#include "Archivos.h"
#include "MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace kiv {
namespace {

using namespace prueba;

TListaNombres Nombres(const std::vector<std::string>& nombres)
{
    TListaNombres lista;
    for (const std::string& nombre : nombres) lista.Agregar(nombre);
    return lista;
}

class DigrafoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta_ = std::filesystem::temp_directory_path() /
                   ("kiv_digrafo_" + std::to_string(::getpid()) + "_" + prueba->name());
        std::filesystem::create_directories(carpeta_);
        archivo_ = (carpeta_ / "sistema.dmd").string();
    }
    void TearDown() override { std::filesystem::remove_all(carpeta_); }

    std::filesystem::path carpeta_;
    std::string archivo_;
};

TEST_F(DigrafoTest, RunOfTwoSubsystemsWritesEdgesThenLoneNode)
{
    const TMatriz adyacencia = Matriz({{0, {1, 2}}, {1, {2}}});

    IniciarDigrafo(archivo_);
    EscribirDigrafo(adyacencia, "Sub0_2", Nombres({"Sub0_0", "Sub0_1", "Sub0_2"}), archivo_);
    EscribirDigrafo(TMatriz{}, "Sub1_0", Nombres({"Sub1_0"}), archivo_);
    CerrarDigrafo(archivo_);

    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\n"
                                     "Sub0_0 -> Sub0_1\r\n"
                                     "Sub0_0 -> Sub0_2\r\n"
                                     "Sub0_1 -> Sub0_2\r\n"
                                     "Sub1_0\r\n"
                                     "}\r\n");
}

TEST_F(DigrafoTest, StartingEmptiesAnExistingFile)
{
    CrearArchivo(archivo_, "Digraph {\r\nviejo -> nodo\r\n}\r\n");

    IniciarDigrafo(archivo_);

    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\n");
}

TEST_F(DigrafoTest, NamesAreWrittenAsTheirBytesUnquoted)
{
    // Row Id 2 points to 0 and 1; names with a leading blank, a hyphen and
    // a Windows-1252 byte stay as they are.
    const TMatriz adyacencia = Matriz({{2, {0, 1}}});
    IniciarDigrafo(archivo_);

    EscribirDigrafo(adyacencia, "", Nombres({" B", "F\xF3n-1", "A"}), archivo_);

    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\nA ->  B\r\nA -> F\xF3n-1\r\n");
}

TEST_F(DigrafoTest, LoneNodeNeedsNoNames)
{
    IniciarDigrafo(archivo_);

    EscribirDigrafo(TMatriz{}, "Sub3_0", TListaNombres{}, archivo_);

    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\nSub3_0\r\n");
}

TEST_F(DigrafoTest, AppendingToAMissingFileFailsWithoutCreatingIt)
{
    const std::string falta = (carpeta_ / "falta.dmd").string();

    try {
        EscribirDigrafo(TMatriz{}, "Sub0_0", TListaNombres{}, falta);
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_THROW(CerrarDigrafo(falta), EInOutError);
    EXPECT_FALSE(std::filesystem::exists(falta));
}

TEST_F(DigrafoTest, NameOutsideTheListFailsBeforeTheFileChanges)
{
    const TMatriz adyacencia = Matriz({{0, {1}}, {1, {5}}});
    IniciarDigrafo(archivo_);

    EXPECT_THROW(EscribirDigrafo(adyacencia, "", Nombres({"P", "Q"}), archivo_), EListError);

    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\n");
}

} // namespace
} // namespace kiv

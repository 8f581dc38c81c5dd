/*
 * Tests the writing of a digraph as text. Opening it starts a pending write with the header line,
 * an EscribirDigrafo call adds one subsystem's edges or a lone node, and closing it adds the brace
 * and commits. The target takes the new text only on commit, so the tests read it before, after
 * and without one. The fixture gives each test a folder whose listing shows whether a working file
 * was left behind.
 */
#include "analysis/Digrafo.h"

#include "core/Archivos.h"
#include "tests/analysis/MatricesDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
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
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders, since TearDown deletes the whole folder.
        carpeta_ = std::filesystem::temp_directory_path() /
                   ("kiv_digrafo_" + std::to_string(::getpid()) + "_" + prueba->name());
        std::filesystem::create_directories(carpeta_);
        archivo_ = (carpeta_ / "sistema.dmd").string();
    }
    void TearDown() override { std::filesystem::remove_all(carpeta_); }

    // The names in the folder: the digraph and nothing left beside it.
    std::vector<std::string> Entradas() const
    {
        std::vector<std::string> nombres;
        for (const auto& entrada : std::filesystem::directory_iterator(carpeta_))
            nombres.push_back(entrada.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    std::filesystem::path carpeta_;
    std::string archivo_;
};

TEST_F(DigrafoTest, RunOfTwoSubsystemsWritesEdgesThenLoneNode)
{
    // Node 2 has no row of its own and shows up only as a target. The lone name Sub0_2 passed with
    // this matrix is not written, because there are edges; in the second call the empty matrix
    // makes the lone name the line.
    const TMatriz adyacencia = Matriz({{0, {1, 2}}, {1, {2}}});

    EscrituraSegura digrafo = IniciarDigrafo(archivo_);
    EscribirDigrafo(adyacencia, "Sub0_2", Nombres({"Sub0_0", "Sub0_1", "Sub0_2"}), digrafo);
    EscribirDigrafo(TMatriz{}, "Sub1_0", Nombres({"Sub1_0"}), digrafo);
    CerrarDigrafo(digrafo);

    EXPECT_EQ(LeerArchivo(archivo_),
              "Digraph {\r\n"
              "Sub0_0 -> Sub0_1\r\n"
              "Sub0_0 -> Sub0_2\r\n"
              "Sub0_1 -> Sub0_2\r\n"
              "Sub1_0\r\n"
              "}\r\n");
    EXPECT_EQ(Entradas(), std::vector<std::string>{"sistema.dmd"});
}

TEST_F(DigrafoTest, ExistingFileIsReplacedOnlyWhenTheRunCommits)
{
    CrearArchivo(archivo_, "Digraph {\r\nviejo -> nodo\r\n}\r\n");
    {
        EscrituraSegura digrafo = IniciarDigrafo(archivo_);
        EscribirDigrafo(TMatriz{}, "Sub0_0", TListaNombres{}, digrafo);
        // Still the old text: the new lines wait in the pending write until Confirmar.
        EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\nviejo -> nodo\r\n}\r\n");
        // A stopped run commits without the closing line.
        digrafo.Confirmar();
    }
    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\nSub0_0\r\n");
    EXPECT_EQ(Entradas(), std::vector<std::string>{"sistema.dmd"});
}

TEST_F(DigrafoTest, RunEndedByAnErrorLeavesTheFileAsItWas)
{
    CrearArchivo(archivo_, "keep");
    {
        EscrituraSegura digrafo = IniciarDigrafo(archivo_);
        EscribirDigrafo(TMatriz{}, "Sub0_0", TListaNombres{}, digrafo);
    }
    EXPECT_EQ(LeerArchivo(archivo_), "keep");
    EXPECT_EQ(Entradas(), std::vector<std::string>{"sistema.dmd"});
    {
        EscrituraSegura digrafo = IniciarDigrafo((carpeta_ / "nuevo.dmd").string());
    }
    EXPECT_EQ(Entradas(), std::vector<std::string>{"sistema.dmd"});
}

TEST_F(DigrafoTest, NamesAreWrittenAsTheirBytesUnquoted)
{
    // Row Id 2 points to 0 and 1; names with a leading blank, a hyphen and
    // a Windows-1252 byte stay as they are.
    const TMatriz adyacencia = Matriz({{2, {0, 1}}});
    EscrituraSegura digrafo = IniciarDigrafo(archivo_);

    EscribirDigrafo(adyacencia, "", Nombres({" B", "F\xF3n-1", "A"}), digrafo);
    digrafo.Confirmar();

    // Row 2 is A, and its keys 0 and 1 are the first two names. Of the two blanks after the arrow,
    // one is the separator and the other starts the name.
    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\nA ->  B\r\nA -> F\xF3n-1\r\n");
}

TEST_F(DigrafoTest, LoneNodeNeedsNoNames)
{
    EscrituraSegura digrafo = IniciarDigrafo(archivo_);

    EscribirDigrafo(TMatriz{}, "Sub3_0", TListaNombres{}, digrafo);
    digrafo.Confirmar();

    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\nSub3_0\r\n");
}

TEST_F(DigrafoTest, FileInAMissingFolderFailsNamingIt)
{
    const std::string falta = (carpeta_ / "no-hay" / "s.dmd").string();
    try {
        IniciarDigrafo(falta);
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.what(), "Cannot create file \"" + falta + "\". No such file or directory");
    }
}

TEST_F(DigrafoTest, NameOutsideTheListFailsBeforeTheFileChanges)
{
    // Row 0 alone would give P -> Q, but key 5 of row 1 has no name in a list of two. The valid
    // edge is missing from the file as well: a call that fails must add none of its lines, so the
    // commit leaves just the header.
    const TMatriz adyacencia = Matriz({{0, {1}}, {1, {5}}});
    EscrituraSegura digrafo = IniciarDigrafo(archivo_);

    EXPECT_THROW(EscribirDigrafo(adyacencia, "", Nombres({"P", "Q"}), digrafo), EListError);
    digrafo.Confirmar();

    EXPECT_EQ(LeerArchivo(archivo_), "Digraph {\r\n");
}

} // namespace
} // namespace kiv

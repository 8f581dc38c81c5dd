#include "imagen/GrafoBloques.h"

#include "core/Codificacion.h"
#include "core/Excepciones.h"
#include "imagen/TextosImagen.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <vector>

namespace kiv {

namespace {

// A name as a label: UTF-8; a backslash shows as itself instead of starting
// an escape (\n, \N); a control character, which an SVG file cannot hold,
// shows as its Unicode control picture (a NUL as U+2400), which no
// Windows-1252 name can contain.
std::string EtiquetaDeNombre(const std::string& nombre)
{
    std::string etiqueta;
    for (const char c : Utf8DesdeWindows1252(nombre)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') etiqueta += "\\\\";
        else if (byte < 0x20 || byte == 0x7f) {
            const char32_t imagen = byte == 0x7f ? 0x2421 : 0x2400 + byte;
            etiqueta += static_cast<char>(0xe0 | (imagen >> 12));
            etiqueta += static_cast<char>(0x80 | ((imagen >> 6) & 0x3f));
            etiqueta += static_cast<char>(0x80 | (imagen & 0x3f));
        } else etiqueta += c;
    }
    return etiqueta;
}

// One context for the whole process, never freed: the text layout plugin
// keeps a pointer to the last font name it measured, which lives in the
// context's font table; freeing the context would leave the next drawing
// comparing against freed memory. The library is not reentrant either, so
// drawings take turns.
GVC_t* Contexto()
{
    static GVC_t* const contexto = gvContext();
    return contexto;
}
std::mutex turno;

// A graph and its layout, freed whatever ends the drawing.
class GrafoGraphviz {
public:
    GrafoGraphviz() : contexto_(Contexto())
    {
        char nombre[] = "digrafo";
        grafo_ = agopen(nombre, Agdirected, nullptr);
        if (contexto_ == nullptr || grafo_ == nullptr) throw std::bad_alloc();
        Atributo(AGRAPH, "rankdir", "TB");
        Atributo(AGRAPH, "labelloc", "t");
        Atributo(AGRAPH, "label", "");
        Atributo(AGNODE, "shape", "box");
        Atributo(AGNODE, "fontname", "DejaVu Sans");
        Atributo(AGNODE, "fontsize", "10");
        Atributo(AGNODE, "label", "");
    }
    ~GrafoGraphviz()
    {
        if (dispuesto_) gvFreeLayout(contexto_, grafo_);
        if (grafo_ != nullptr) agclose(grafo_);
    }
    GrafoGraphviz(const GrafoGraphviz&) = delete;
    GrafoGraphviz& operator=(const GrafoGraphviz&) = delete;

    // A node of its own (the identifier is the caller's and never a name),
    // shown with a Windows-1252 name as its label.
    Agnode_t* Nodo(const std::string& identificador, const std::string& nombre)
    {
        std::string id = identificador;
        Agnode_t* nodo = agnode(grafo_, id.data(), 1);
        Fijar(nodo, "label", EtiquetaDeNombre(nombre));
        return nodo;
    }
    Agnode_t* NodoConEtiqueta(const std::string& nombre, const std::string& etiqueta)
    {
        std::string utf8 = Utf8DesdeWindows1252(nombre);
        Agnode_t* nodo = agnode(grafo_, utf8.data(), 1);
        Fijar(nodo, "label", Utf8DesdeWindows1252(etiqueta));
        return nodo;
    }
    void Arista(Agnode_t* origen, Agnode_t* destino) { agedge(grafo_, origen, destino, nullptr, 1); }
    // Independent subsystems are separate pieces of the graph, which dot
    // lays side by side: hundreds of them made a strip hundreds of times
    // wider than high, a thin line at the size of a window. An edge that is
    // not drawn from each piece to the one a row further on puts them in
    // about as many rows as columns. (Graphviz's own packing of pieces
    // leaves memory behind in the version at hand.) `piezas` holds each
    // piece's first and last node.
    void Apilar(const std::vector<std::pair<Agnode_t*, Agnode_t*>>& piezas)
    {
        if (piezas.size() < 4) return;
        const auto columnas = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(piezas.size()))));
        for (std::size_t i = 0; i + columnas < piezas.size(); ++i) {
            Agedge_t* guia = agedge(grafo_, piezas[i].second, piezas[i + columnas].first, nullptr, 1);
            Fijar(guia, "style", "invis");
            // No pull sideways: the guide only sets the row.
            Fijar(guia, "weight", "0");
        }
    }
    // A large graph trades some crossings for time: fewer passes of the
    // crossing reduction and of the network simplex (a third of the time on
    // the largest graphs drawn in full, and no fivefold outliers).
    void Acotar()
    {
        Fijar(grafo_, "mclimit", "0.1");
        Fijar(grafo_, "nslimit", "1");
        Fijar(grafo_, "nslimit1", "1");
    }
    // A large graph's blocks feed one another across many rows, and dot
    // draws it many times wider than high (bp_1200's twelve times, rajat19's
    // twenty): a thin strip at the size of a window. Its rows are spread
    // apart until the picture has a window's shape; the layout is dot's own.
    void Ensanchar() { Fijar(grafo_, "ratio", "0.7"); }
    void Nota(const std::string& texto) { Fijar(grafo_, "label", Utf8DesdeWindows1252(texto)); }

    std::string Dibujar(FormatoImagen formato)
    {
        gvLayout(contexto_, grafo_, "dot");
        dispuesto_ = true;
        char* datos = nullptr;
        unsigned int largo = 0;
        const char* formatoGv = formato == FormatoImagen::SVG ? "svg" : "png";
        if (gvRenderData(contexto_, grafo_, formatoGv, &datos, &largo) != 0 || datos == nullptr) {
            if (datos != nullptr) gvFreeRenderData(datos);
            if (formato == FormatoImagen::PNG) throw Exception(textos_imagen::kGrafoSinPng);
            throw std::bad_alloc();
        }
        std::string bytes(datos, largo);
        gvFreeRenderData(datos);
        return bytes;
    }

private:
    void Atributo(int tipo, const char* nombre, const char* valor)
    {
        agattr(grafo_, tipo, const_cast<char*>(nombre), const_cast<char*>(valor));
    }
    static void Fijar(void* objeto, const char* nombre, const std::string& valor)
    {
        agsafeset(objeto, const_cast<char*>(nombre), const_cast<char*>(valor.c_str()), const_cast<char*>(""));
    }

    GVC_t* contexto_;
    Agraph_t* grafo_ = nullptr;
    bool dispuesto_ = false;
};

void GrafoCompleto(const ResultadoCorrida& corrida, GrafoGraphviz& grafo)
{
    std::vector<Agnode_t*> nodos;
    std::vector<std::pair<Agnode_t*, Agnode_t*>> piezas;
    for (std::size_t s = 0; s < corrida.subsistemas.size(); ++s) {
        const GrafoSubsistema& subsistema = corrida.subsistemas[s].grafo;
        nodos.clear();
        // Equal names in two subsystems, or a function of the file named like
        // a generated one, are still nodes of their own.
        for (std::size_t n = 0; n < subsistema.nodos.size(); ++n)
            nodos.push_back(grafo.Nodo(IdentificadorDeNodo(s, n), subsistema.nodos[n]));
        for (const auto& [origen, destino] : subsistema.aristas)
            grafo.Arista(nodos[static_cast<std::size_t>(origen)], nodos[static_cast<std::size_t>(destino)]);
        if (!nodos.empty()) piezas.emplace_back(nodos.front(), nodos.back());
    }
    grafo.Apilar(piezas);
}

void GrafoDeSubsistemas(const ResultadoCorrida& corrida, std::int64_t limite, GrafoGraphviz& grafo)
{
    const std::size_t mostrados = std::min(corrida.subsistemas.size(), static_cast<std::size_t>(limite));
    std::vector<std::pair<Agnode_t*, Agnode_t*>> piezas;
    for (std::size_t i = 0; i < mostrados; ++i) {
        const GrafoSubsistema& s = corrida.subsistemas[i].grafo;
        Agnode_t* nodo = grafo.NodoConEtiqueta(std::string(textos_imagen::kSubsistema) + " " + std::to_string(i),
                                               std::string(textos_imagen::kSubsistema) + " " + std::to_string(i) +
                                                   "\\n" + std::to_string(s.nodos.size()) + textos_imagen::kNodos +
                                                   std::to_string(s.aristas.size()) + textos_imagen::kAristas);
        piezas.emplace_back(nodo, nodo);
    }
    grafo.Apilar(piezas);
    grafo.Nota(NotaGrafo(corrida, limite));
}

// The ranks dot would give a subsystem's nodes, roughly: the longest path
// from a source (the edges that close a cycle, which dot turns round, left
// out), then every node but a sink moved down to just above its nearest
// successor, as dot's ranking pulls sources towards what they feed.
std::vector<std::int64_t> Rangos(const GrafoSubsistema& g, std::vector<bool>& deRetorno)
{
    const std::size_t n = g.nodos.size();
    std::vector<std::vector<std::size_t>> salidas(n);
    for (std::size_t a = 0; a < g.aristas.size(); ++a)
        salidas[static_cast<std::size_t>(g.aristas[a].first)].push_back(a);
    // Depth-first, without recursion: an edge into a node still on the path
    // closes a cycle.
    enum class Estado : unsigned char { Nuevo, EnCamino, Hecho };
    std::vector<Estado> estado(n, Estado::Nuevo);
    std::vector<std::size_t> orden; // finishing order: a topological order, reversed
    deRetorno.assign(g.aristas.size(), false);
    std::vector<std::pair<std::size_t, std::size_t>> pila; // node, next edge to look at
    for (std::size_t raiz = 0; raiz < n; ++raiz) {
        if (estado[raiz] != Estado::Nuevo) continue;
        pila.push_back({raiz, 0});
        estado[raiz] = Estado::EnCamino;
        while (!pila.empty()) {
            auto& [nodo, siguiente] = pila.back();
            if (siguiente == salidas[nodo].size()) {
                estado[nodo] = Estado::Hecho;
                orden.push_back(nodo);
                pila.pop_back();
                continue;
            }
            const std::size_t a = salidas[nodo][siguiente++];
            const auto destino = static_cast<std::size_t>(g.aristas[a].second);
            if (estado[destino] == Estado::EnCamino) deRetorno[a] = true;
            else if (estado[destino] == Estado::Nuevo) {
                estado[destino] = Estado::EnCamino;
                pila.push_back({destino, 0});
            }
        }
    }
    std::vector<std::int64_t> rango(n, 0);
    for (auto it = orden.rbegin(); it != orden.rend(); ++it)
        for (const std::size_t a : salidas[*it])
            if (!deRetorno[a]) {
                auto& r = rango[static_cast<std::size_t>(g.aristas[a].second)];
                r = std::max(r, rango[*it] + 1);
            }
    for (const std::size_t nodo : orden) { // sinks first
        std::int64_t cercano = -1;
        for (const std::size_t a : salidas[nodo])
            if (!deRetorno[a]) {
                const std::int64_t r = rango[static_cast<std::size_t>(g.aristas[a].second)];
                cercano = cercano < 0 ? r : std::min(cercano, r);
            }
        if (cercano > 0) rango[nodo] = std::max(rango[nodo], cercano - 1);
    }
    return rango;
}

} // namespace

std::string IdentificadorDeNodo(std::size_t subsistema, std::size_t nodo)
{
    std::string id = "n"; // piece by piece: "n" + std::to_string trips GCC 12's -Wrestrict
    id.append(std::to_string(subsistema)).append("_").append(std::to_string(nodo));
    return id;
}

std::int64_t NodosOcultos(const ResultadoCorrida& corrida)
{
    std::int64_t ocultos = 0;
    std::vector<bool> deRetorno;
    for (const SubsistemaCorrida& s : corrida.subsistemas) {
        const std::vector<std::int64_t> rango = Rangos(s.grafo, deRetorno);
        for (const auto& [origen, destino] : s.grafo.aristas) {
            const std::int64_t tramo =
                rango[static_cast<std::size_t>(destino)] - rango[static_cast<std::size_t>(origen)];
            ocultos += std::max<std::int64_t>(0, (tramo < 0 ? -tramo : tramo) - 1);
        }
    }
    return ocultos;
}

std::int64_t TrabajoDeDisposicion(const ResultadoCorrida& corrida)
{
    return std::max(TamanoGrafo(corrida), NodosOcultos(corrida));
}

bool SeDibujaCompleto(const ResultadoCorrida& corrida, std::int64_t limite)
{
    // Measured on dense triangles of blocks, dot takes about 3 s for 4,000
    // hidden nodes and twice that for 5,500; bp_1200's block graph, with
    // 4,279, is drawn in under 2 s.
    return TamanoGrafo(corrida) <= limite && NodosOcultos(corrida) <= limite * 9 / 4;
}

std::int64_t TamanoGrafo(const ResultadoCorrida& corrida)
{
    std::int64_t tamano = 0;
    for (const SubsistemaCorrida& s : corrida.subsistemas)
        tamano += static_cast<std::int64_t>(s.grafo.nodos.size() + s.grafo.aristas.size());
    return tamano;
}

std::string NotaGrafo(const ResultadoCorrida& corrida, std::int64_t limite)
{
    if (SeDibujaCompleto(corrida, limite)) return {};
    std::int64_t nodos = 0, aristas = 0;
    for (const SubsistemaCorrida& s : corrida.subsistemas) {
        nodos += static_cast<std::int64_t>(s.grafo.nodos.size());
        aristas += static_cast<std::int64_t>(s.grafo.aristas.size());
    }
    std::string nota = std::to_string(nodos) + textos_imagen::kSoloSubsistemas + std::to_string(aristas) +
                       textos_imagen::kSoloSubsistemasFin;
    const std::size_t mostrados = std::min(corrida.subsistemas.size(), static_cast<std::size_t>(limite));
    if (mostrados < corrida.subsistemas.size())
        nota += "\\n" + std::to_string(corrida.subsistemas.size() - mostrados) + textos_imagen::kSubsistemasOmitidos;
    return nota;
}

std::string DibujarGrafo(const ResultadoCorrida& corrida, FormatoImagen formato, std::int64_t limite)
{
    const std::lock_guard<std::mutex> enTurno(turno);
    constexpr std::int64_t kGrande = 1000;
    GrafoGraphviz grafo;
    const std::int64_t tamano = TamanoGrafo(corrida);
    if (tamano > kGrande) grafo.Acotar();
    constexpr std::int64_t kAmplio = 200;
    if (tamano > kAmplio) grafo.Ensanchar();
    if (SeDibujaCompleto(corrida, limite)) GrafoCompleto(corrida, grafo);
    else GrafoDeSubsistemas(corrida, limite, grafo);
    return grafo.Dibujar(formato);
}

} // namespace kiv

#if defined(__SANITIZE_ADDRESS__)
// The text layout that Graphviz loads measures names through fontconfig,
// whose font cache stays allocated until the process ends, by design (there
// is no call to give it back while another library may still use it). Only
// that library's allocations are excused from the leak check.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Without the count of what was excused on stderr, which is kivc's.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

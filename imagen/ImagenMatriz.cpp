/*
 * Turns a matrix drawing into its exported picture twice over, as one raster and as SVG text, from
 * a single layout so that both forms agree. Each form first gathers the legend entries, hands them
 * to Componer for the positions, and then asks Rasterizar for the matrix at exactly the size that
 * Componer fixed. The raster form copies those pixels into a larger canvas, while the SVG form
 * embeds them as Base64 PNG and writes the texts as XML. The legend samples are drawn by separate
 * code in each form, so a change to one shape has to be made in both.
 */
#include "imagen/ImagenMatriz.h"

#include "core/Codificacion.h"
#include "imagen/Letras.h"
#include "imagen/Png.h"
#include "imagen/TextosImagen.h"

#include <algorithm>

namespace kiv {

namespace {

// Lengths are in pixels. The SVG uses them unchanged as its units, because its viewBox equals its
// width and height.
constexpr std::int32_t kMargen = 10;
constexpr std::int32_t kEscalaTexto = 2;
constexpr std::int32_t kMuestra = 12; // side of a legend sample
constexpr std::int32_t kRenglon = 22; // legend line pitch
constexpr Color kMarco{160, 160, 160};

// Where each part goes; the PNG and the SVG share it.
struct Composicion {
    Tamano picture;
    std::int32_t yImagen; // the picture's top, inside its frame
    std::int32_t yLeyenda; // the first legend line's top
    std::int32_t ancho, alto;
};

// Stacks title, framed picture and legend from top to bottom. The caller passes the same legend
// that it will draw, since its number of lines sets the height and its texts can set the width.
Composicion Componer(const DibujoMatriz& dibujo, const std::vector<EntradaLeyenda>& leyenda)
{
    Composicion c;
    c.picture = TamanoCompleto(dibujo);
    const std::int32_t altoTexto = AltoTexto(kEscalaTexto);
    // The 8 is the gap under the title and the 1 is the frame's top line, so yImagen is the first
    // row of the matrix itself.
    c.yImagen = kMargen + altoTexto + 8 + 1;
    c.yLeyenda = c.yImagen + c.picture.alto + 1 + 10;
    // The widest part decides: the picture with its two frame columns, the title, or a legend line
    // with its sample and gap of 8. A picture 100 wide over shorter texts gives 102, and 122 with
    // both margins.
    std::int32_t ancho = c.picture.ancho + 2;
    ancho = std::max(ancho, AnchoTexto(Rotulo(dibujo), kEscalaTexto));
    for (const EntradaLeyenda& e : leyenda) ancho = std::max(ancho, kMuestra + 8 + AnchoTexto(e.texto, kEscalaTexto));
    c.ancho = ancho + 2 * kMargen;
    c.alto = c.yLeyenda + static_cast<std::int32_t>(leyenda.size()) * kRenglon + kMargen;
    return c;
}

// The right and bottom limits given to Rellenar are exclusive, so a sample covers exactly kMuestra
// pixels each way. The outline is four strips 2 pixels thick that overlap at the corners; the line
// fills rows y + 5 and y + 6.
void DibujarMuestra(Raster& raster, std::int32_t x, std::int32_t y, const EntradaLeyenda& e)
{
    switch (e.muestra) {
    case EntradaLeyenda::Muestra::Relleno: raster.Rellenar(x, y, x + kMuestra, y + kMuestra, e.color); break;
    case EntradaLeyenda::Muestra::Contorno:
        raster.Rellenar(x, y, x + kMuestra, y + 2, e.color);
        raster.Rellenar(x, y + kMuestra - 2, x + kMuestra, y + kMuestra, e.color);
        raster.Rellenar(x, y, x + 2, y + kMuestra, e.color);
        raster.Rellenar(x + kMuestra - 2, y, x + kMuestra, y + kMuestra, e.color);
        break;
    case EntradaLeyenda::Muestra::Linea:
        raster.Rellenar(x, y + kMuestra / 2 - 1, x + kMuestra, y + kMuestra / 2 + 1, e.color);
        break;
    }
}

// Writes two digits per channel, high half first, so that small values keep their leading zero:
// 160 gives "a0" and kMarco "#a0a0a0".
std::string Hex(Color c)
{
    static const char* digitos = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        s += digitos[v >> 4];
        s += digitos[v & 15];
    }
    return s;
}

// Three bytes become four characters of 6 bits each. A remainder of one byte ends in "==" and one
// of two bytes in "="; the single byte 77 gives "TQ==". Empty input gives an empty string.
std::string Base64(const std::string& bytes)
{
    static const char* tabla = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    s.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round for inputs
    // shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The bytes pass through unsigned char because a plain char may be negative, and its sign
        // bits would spill over the other bytes of the group.
        const std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16 |
                                                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                                           static_cast<unsigned char>(bytes[i + 2]));
        for (int k = 18; k >= 0; k -= 6) s += tabla[(v >> k) & 63];
    }
    if (i < bytes.size()) {
        std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16);
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]) << 8);
        s += tabla[(v >> 18) & 63];
        s += tabla[(v >> 12) & 63];
        s += i + 1 < bytes.size() ? tabla[(v >> 6) & 63] : '=';
        s += '=';
    }
    return s;
}

// UTF-8 with the characters that XML reserves escaped.
std::string TextoXml(const std::string& windows1252)
{
    std::string s;
    // Going byte by byte is enough in UTF-8, where every byte of a multi-byte character is 0x80 or
    // above and cannot match a reserved ASCII one. A single pass also keeps the "&" of an inserted
    // entity from being escaped again.
    for (char c : Utf8DesdeWindows1252(windows1252)) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        default: s += c;
        }
    }
    return s;
}

} // namespace

std::vector<EntradaLeyenda> Leyenda(const DibujoMatriz& dibujo)
{
    using M = EntradaLeyenda::Muestra;
    std::vector<EntradaLeyenda> leyenda;
    // The numeric value of the class indexes both the flags of the drawing and the colour table,
    // so the two must follow the order of ClaseMarca.
    const auto clase = [&](ClaseMarca c, const char* texto) {
        if (dibujo.clases[static_cast<int>(c)])
            leyenda.push_back({M::Relleno, colores::kMarca[static_cast<int>(c)], texto});
    };
    clase(ClaseMarca::Incidencia, textos_imagen::kIncidencia);
    clase(ClaseMarca::Verificacion, textos_imagen::kVerificacion);
    clase(ClaseMarca::Iteracion, textos_imagen::kIteracion);
    clase(ClaseMarca::Decision, textos_imagen::kDecision);
    if (!dibujo.bloques.empty()) leyenda.push_back({M::Contorno, colores::kBloque, textos_imagen::kBloque});
    // A single subsystem has no boundary to draw, so the line sample appears from two on.
    if (dibujo.subsistemas.size() > 1) leyenda.push_back({M::Linea, colores::kSubsistema, textos_imagen::kSubsistema});
    return leyenda;
}

std::string Rotulo(const DibujoMatriz& dibujo)
{
    // Nothing else is put between the two counts, so kFunciones has to bring its own spaces and
    // the "x".
    return dibujo.titulo + ", " + std::to_string(dibujo.filas) + textos_imagen::kFunciones +
           std::to_string(dibujo.columnas) + textos_imagen::kVariables;
}

// Repeats the layout instead of storing it, so the answer matches both exports as long as they get
// the same drawing. The extra 1 in x steps over the frame's left column.
Situacion SituacionImagen(const DibujoMatriz& dibujo)
{
    const Composicion c = Componer(dibujo, Leyenda(dibujo));
    return {kMargen + 1, c.yImagen, c.picture};
}

Raster ComponerMatriz(const DibujoMatriz& dibujo)
{
    const std::vector<EntradaLeyenda> leyenda = Leyenda(dibujo);
    const Composicion c = Componer(dibujo, leyenda);
    Raster lienzo(c.ancho, c.alto);
    EscribirTexto(lienzo, kMargen, kMargen, Rotulo(dibujo), colores::kTexto, kEscalaTexto);

    // The frame is a filled rectangle one pixel larger than the picture on each side. The picture
    // is copied over it afterwards and leaves just the rim visible; in the reverse order the fill
    // would hide the matrix.
    lienzo.Rellenar(kMargen, c.yImagen - 1, kMargen + c.picture.ancho + 2, c.yImagen + c.picture.alto + 1, kMarco);
    const Raster imagen = Rasterizar(dibujo, EncuadreCompleto(dibujo), c.picture.ancho, c.picture.alto);
    // Pixel does not check its arguments, so the loops run over the picture's own size.
    for (std::int32_t y = 0; y < imagen.alto; ++y)
        for (std::int32_t x = 0; x < imagen.ancho; ++x)
            lienzo.Pintar(kMargen + 1 + x, c.yImagen + y, imagen.Pixel(x, y));

    std::int32_t y = c.yLeyenda;
    for (const EntradaLeyenda& e : leyenda) {
        DibujarMuestra(lienzo, kMargen, y, e);
        // Letters of 8 dots at scale 2 are 16 pixels high against a sample of 12, so starting 2
        // pixels higher centres them on it.
        EscribirTexto(lienzo, kMargen + kMuestra + 8, y - 2, e.texto, colores::kTexto, kEscalaTexto);
        y += kRenglon;
    }
    return lienzo;
}

// Elements paint in document order, so the background comes first and the frame before the image
// that covers its inside.
std::string SvgMatriz(const DibujoMatriz& dibujo)
{
    const std::vector<EntradaLeyenda> leyenda = Leyenda(dibujo);
    const Composicion c = Componer(dibujo, leyenda);
    // Just the matrix is rasterized here, without title or legend, which stay as text in the SVG.
    const Raster imagen = Rasterizar(dibujo, EncuadreCompleto(dibujo), c.picture.ancho, c.picture.alto);
    const std::string ancho = std::to_string(c.ancho), alto = std::to_string(c.alto);

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        ancho + "\" height=\"" + alto + "\" viewBox=\"0 0 " + ancho + " " + alto +
        "\" font-family=\"sans-serif\" font-size=\"14\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // An SVG text is placed by its baseline, not by its top as in EscribirTexto, hence the 13
    // added here and the 11 in the legend lines.
    svg += "<text x=\"" + std::to_string(kMargen) + "\" y=\"" + std::to_string(kMargen + 13) + "\">" +
           TextoXml(Rotulo(dibujo)) + "</text>\n";
    svg += "<rect x=\"" + std::to_string(kMargen) + "\" y=\"" + std::to_string(c.yImagen - 1) + "\" width=\"" +
           std::to_string(c.picture.ancho + 2) + "\" height=\"" + std::to_string(c.picture.alto + 2) + "\" fill=\"" +
           Hex(kMarco) + "\"/>\n";
    // The pixelated style keeps cells sharp when a viewer enlarges the image, instead of blending
    // neighbouring ones.
    svg += "<image x=\"" + std::to_string(kMargen + 1) + "\" y=\"" + std::to_string(c.yImagen) + "\" width=\"" +
           std::to_string(c.picture.ancho) + "\" height=\"" + std::to_string(c.picture.alto) +
           "\" style=\"image-rendering:pixelated\" href=\"data:image/png;base64," + Base64(CodificarPng(imagen)) +
           "\"/>\n";
    std::int32_t y = c.yLeyenda;
    for (const EntradaLeyenda& e : leyenda) {
        const std::string x0 = std::to_string(kMargen), y0 = std::to_string(y), lado = std::to_string(kMuestra);
        switch (e.muestra) {
        case EntradaLeyenda::Muestra::Relleno:
            svg += "<rect x=\"" + x0 + "\" y=\"" + y0 + "\" width=\"" + lado + "\" height=\"" + lado + "\" fill=\"" +
                   Hex(e.color) + "\"/>\n";
            break;
        case EntradaLeyenda::Muestra::Contorno:
            // A stroke is centred on the edge of its rectangle. Moving the rectangle in by 1 and
            // making it 10 wide lets the stroke of 2 fill the same 12 x 12 square as the raster's
            // outline.
            svg += "<rect x=\"" + std::to_string(kMargen + 1) + "\" y=\"" + std::to_string(y + 1) + "\" width=\"" +
                   std::to_string(kMuestra - 2) + "\" height=\"" + std::to_string(kMuestra - 2) +
                   "\" fill=\"none\" stroke-width=\"2\" stroke=\"" + Hex(e.color) + "\"/>\n";
            break;
        case EntradaLeyenda::Muestra::Linea:
            svg += "<rect x=\"" + x0 + "\" y=\"" + std::to_string(y + kMuestra / 2 - 1) + "\" width=\"" + lado +
                   "\" height=\"2\" fill=\"" + Hex(e.color) + "\"/>\n";
            break;
        }
        svg += "<text x=\"" + std::to_string(kMargen + kMuestra + 8) + "\" y=\"" + std::to_string(y + 11) + "\">" +
               TextoXml(e.texto) + "</text>\n";
        y += kRenglon;
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace kiv

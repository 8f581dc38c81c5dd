// The report's bytes as the report pane shows them, and what the user typed
// in the pane back into the report's bytes.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kiv {

// Each line end becomes one line break; a CR that does not end a line (the
// one after a name-list title) shows as nothing.
QString TextoParaPanel(std::string_view bytes);

// The pane's text (line breaks as "\n" or as the document's paragraph and
// line separators) as Windows-1252 bytes with CR LF line ends.
std::string BytesDesdePanel(const QString& texto);

// The report `bytes` after the user changed the pane, which showed
// TextoParaPanel(bytes), into `editado`. What the user left alone at the
// start and at the end keeps its bytes, invisible CRs included; only the
// stretch in between is taken from the pane.
std::string IncorporarEdicion(std::string_view bytes, const QString& editado);

} // namespace kiv

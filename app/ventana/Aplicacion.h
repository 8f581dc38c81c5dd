// The application object's identity: name, version, title, icon, and Qt's
// own texts (dialog buttons and titles) in the user's language.
#pragma once

class QApplication;

namespace kiv {

void PrepararAplicacion(QApplication& aplicacion);

} // namespace kiv

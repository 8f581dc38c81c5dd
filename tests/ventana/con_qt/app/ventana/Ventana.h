// The window may use Qt.
#pragma once

#include <QWidget>

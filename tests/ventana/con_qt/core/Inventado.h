// A header of the rest of the program that must not need Qt.
#pragma once

#include <QString>

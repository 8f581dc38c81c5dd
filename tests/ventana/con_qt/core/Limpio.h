// Plain C++.
#pragma once

#include "Queue.h"
#include <string>

// Plain C++.
#pragma once

#include <string>
#include "Queue.h"

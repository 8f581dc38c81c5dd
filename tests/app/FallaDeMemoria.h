// Allocation failure on demand: this test program's own operator new makes
// the n-th allocation from now throw std::bad_alloc, once, as a machine out
// of memory would at that very point.
#pragma once

namespace kiv::prueba {

// Arms the failure for the n-th allocation from now; 0 disarms it.
void FallarAsignacion(long n);
// Whether the armed allocation was reached (and failed) since arming.
bool AsignacionFallida();

} // namespace kiv::prueba

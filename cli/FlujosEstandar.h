// The standard streams as kivc finds them. A descriptor among 0, 1 and 2 that
// the caller closed (`2>&-`) would be taken by the next file kivc opens, and
// a message meant for the terminal would then be written into a digraph or a
// report; each is therefore given /dev/null before anything else is opened.
#pragma once

namespace kiv::kivc {

// Opens /dev/null on every closed descriptor among 0, 1 and 2.
void AbrirFlujosCerrados();

} // namespace kiv::kivc

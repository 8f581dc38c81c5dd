// The hidden name of the new file that a safe write puts beside its target:
// ".<target's name>.kiv-<process>-<count>-<clock>". The process id in it says
// whose the file is, so that a later write to the same target can remove
// what a process that no longer exists left behind (killed outright, or the
// machine stopped), and leave alone what a running one is still writing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace kiv {

// A path beside `destino` that no other writer picks: the process, a count
// of this process's writers and the clock tell them apart; `intento` changes
// it after a clash.
std::string NombreTemporal(const std::filesystem::path& destino, unsigned intento);

// The process that made the file `nombre` (a name, without folder) as the new
// file of `destino`; nothing when the name is not one of those.
std::optional<pid_t> DuenoDelTemporal(const std::filesystem::path& destino, const std::string& nombre);

// Removes the new files of `destino` left beside it by processes that no
// longer exist. What cannot be listed or removed is left as it is: the write
// that calls this does not depend on it.
void BorrarTemporalesAbandonados(const std::filesystem::path& destino);

} // namespace kiv

#pragma once
#include <functional>

class PlayerData;

// A purchase is only done once it is on disk. Writes the given fields into the shared
// record and saves it; when the save fails the shared record is put back as the file
// still holds it (or as it was, should the file not read) and false comes back, the
// failure logged, so the caller can undo its copies and show the failure.
bool GuardarRegistro(const std::function<void(PlayerData&)>& escribir);

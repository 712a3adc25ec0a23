#pragma once

// The level world's controller. Its unlocked-levels counter lives for the
// whole process and is what the levels file keeps.
class Controladordeescenas {
public:
    static int nivelesdesbloqueado;
};

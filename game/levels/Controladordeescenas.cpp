#include "game/levels/Controladordeescenas.h"

int Controladordeescenas::nivelesdesbloqueado = 0;

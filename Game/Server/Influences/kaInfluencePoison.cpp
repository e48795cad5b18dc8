/*
 * Copies a poison as its own kind, so the clone still reports Poison.
 */
#include "Game/Server/Influences/kaInfluencePoison.h"

std::unique_ptr<kaInfluenceItem> kaInfluencePoison::Clone() const {
    return CloneAs(*this);
}

#include "Game/Common/Catalogues/kaItemTemplate.h"

#include "Game/Common/Units/kaBaseItem.h"

std::unique_ptr<kaBaseItem> kaItemTemplate::CreateItem() const {
    return std::make_unique<kaBaseItem>(*this);
}

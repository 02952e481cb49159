#include "engine/events/collection.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

// In files: {"type": "IntCollection", "fields": {"items": [3, 1, 3]}}.
const Declaration<IntCollection> intCollection = Declaration<IntCollection>("IntCollection")
                                                     .Named(&SharedAsset::SetName)
                                                     .Property("items", &IntCollection::items, &IntCollection::SetItems);

}  // namespace
}  // namespace Engine

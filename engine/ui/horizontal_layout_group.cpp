/*
 * Places a row of children by writing their anchors and anchoredPosition from their sizeDelta and
 * pivot. One pass collects the children that take part, a second sums the width, and a third walks
 * from the left edge.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

const Declaration<HorizontalLayoutGroup> layoutDeclaration =
    Declaration<HorizontalLayoutGroup>("HorizontalLayoutGroup").Field("spacing", &HorizontalLayoutGroup::spacing);

}  // namespace

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  std::vector<RectTransform*> row;
  const Transform& parent = transform();
  for (int i = 0; i < parent.childCount(); ++i) {
    GameObject& child = parent.GetChild(i)->gameObject();
    RectTransform* element = child.GetComponent<RectTransform>();
    if (element && child.alive() && child.activeSelf()) row.push_back(element);
  }
  // An empty row is caught first because size() - 1 is unsigned and would wrap round.
  float width = row.empty() ? 0.0f : spacing * static_cast<float>(row.size() - 1);
  for (const RectTransform* element : row) width += element->sizeDelta.x;
  // Centre the row on the middle of this element: each child is anchored at the middle.
  float left = -width / 2.0f;
  // Widths 100 and 50 with spacing 10 make 160, so left starts at -80; with centred pivots the
  // children land at -30 and 55.
  for (RectTransform* element : row) {
    const float size = element->sizeDelta.x;
    element->anchorMin = element->anchorMax = {0.5f, 0.5f};
    element->anchoredPosition = {left + size * element->pivot.x, (element->pivot.y - 0.5f) * element->sizeDelta.y};
    left += size + spacing;
  }
}

}  // namespace Engine

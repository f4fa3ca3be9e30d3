/*
 * Places a layout group's children in two stages. The shared rebuild collects the active children
 * that have rectangles and lets the concrete group arrange them from (0, 0), then shifts the whole
 * block by padding and alignment and writes each child's anchors and position. Row, column and
 * grid groups differ only in the arranging stage. A dirty group waits for its late update, while a
 * forced rebuild walks a branch at once.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void LayoutGroup::LateUpdate() {
    if (dirty_)
        Rebuild();
}

void LayoutGroup::Rebuild() {
    // Cleared before the work, so a mark set while the children are being placed survives to the
    // next late update.
    dirty_ = false;
    ++rebuildCount_;
    std::vector<Cell> cells;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf())
            continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (rt == nullptr)
            continue;
        const Rect r = rt->rect();
        cells.push_back({rt, r.width, r.height});
    }
    std::vector<Vector2> at(cells.size());
    const Vector2 used = Arrange(cells, at);

    Rect area{0, 0, 100, 100};
    if (auto* own = GetComponent<RectTransform>())
        area = own->rect();
    const float innerW = area.width - static_cast<float>(padding.left + padding.right);
    const float innerH = area.height - static_cast<float>(padding.top + padding.bottom);
    // The anchor values run row by row, three to a row: MiddleRight is 5, giving column 2 and row
    // 1. With 200 units left over, columns 0, 1 and 2 shift the block by 0, 100 and 200.
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    const float offsetX = static_cast<float>(padding.left) + (innerW - used.x) * 0.5f * column;
    const float offsetY = static_cast<float>(padding.top) + (innerH - used.y) * 0.5f * row;

    // Children are anchored at the group's top-left corner, as a driven layout does.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        RectTransform* rt = cells[i].rect;
        rt->anchorMin = rt->anchorMax = {0, 1};
        const Rect r = rt->rect();  // a grid has resized its cells
        const float x = offsetX + at[i].x + rt->pivot.x * r.width;
        // Measured downwards to the pivot, then negated because anchored positions grow upwards: a
        // child 40 high, pivot 0.5, with its top at 10 gets y = -30.
        const float y = offsetY + at[i].y + (1 - rt->pivot.y) * r.height;
        rt->anchoredPosition = {x, -y};
    }
}

Vector2 HorizontalLayoutGroup::Arrange(const std::vector<Cell>& cells, std::vector<Vector2>& at) {
    float x = 0, h = 0;
    for (std::size_t n = 0; n < cells.size(); ++n) {
        // Reversing changes the walk, not the indexing, so at[i] still belongs to cells[i]. Widths
        // 10 and 20 with spacing 5 put the last child at 0 and the first at 25.
        const std::size_t i = reverseArrangement ? cells.size() - 1 - n : n;
        if (n > 0)
            x += spacing;
        at[i] = {x, 0};
        x += cells[i].width;
        h = std::max(h, cells[i].height);
    }
    return {x, h};
}

Vector2 VerticalLayoutGroup::Arrange(const std::vector<Cell>& cells, std::vector<Vector2>& at) {
    float y = 0, w = 0;
    for (std::size_t n = 0; n < cells.size(); ++n) {
        const std::size_t i = reverseArrangement ? cells.size() - 1 - n : n;
        if (n > 0)
            y += spacing;
        at[i] = {0, y};
        y += cells[i].height;
        w = std::max(w, cells[i].width);
    }
    return {w, y};
}

Vector2 GridLayoutGroup::Arrange(const std::vector<Cell>& cells, std::vector<Vector2>& at) {
    const int n = static_cast<int>(cells.size());
    // Without this exit, columns would become 0 and the row count would divide by it.
    if (n == 0)
        return {0, 0};
    int columns = n;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        const int rows = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 rows need 3 columns.
        columns = (n + rows - 1) / rows;
    } else if (auto* own = GetComponent<RectTransform>()) {
        const float inner = own->rect().width - static_cast<float>(padding.left + padding.right);
        // A row has one gap fewer than it has cells, so one spacing is added before dividing:
        // width 320, cells of 100 and gaps of 10 give 330 / 110 = 3.
        columns = std::max(
            1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
    }
    columns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        const int c = i % columns, r = i / columns;
        at[static_cast<std::size_t>(i)] = {c * (cellSize.x + spacing.x),
                                           r * (cellSize.y + spacing.y)};
        // This is the cell's real size only once its anchors coincide, which Rebuild sees to
        // before it reads the rectangle again.
        cells[static_cast<std::size_t>(i)].rect->sizeDelta = cellSize;
    }
    return {columns * cellSize.x + (columns - 1) * spacing.x,
            rows * cellSize.y + (rows - 1) * spacing.y};
}

namespace {
void RebuildBranch(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        RebuildBranch(t.GetChild(i)->gameObject());
    for (LayoutGroup* g : object.GetComponents<LayoutGroup>())
        if (g->enabled())
            g->Rebuild();
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root != nullptr)
        RebuildBranch(root->gameObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr)
        return;
    for (Transform* t = &rect->transform(); t != nullptr; t = t->parent())
        for (LayoutGroup* g : t->gameObject().GetComponents<LayoutGroup>())
            g->SetDirty();
}

}  // namespace Engine

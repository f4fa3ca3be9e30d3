#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object, in child order. A layout marked dirty (on enable,
// or by the rebuilder) is rebuilt at the end of the frame; a forced rebuild happens at once.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void SetDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Places the children now.
    void Rebuild();
    int rebuildCount() const { return rebuildCount_; }

    void OnEnable() override { SetDirty(); }
    void LateUpdate() override;

protected:
    struct Cell {
        RectTransform* rect;
        float width, height;
    };
    // Top-left positions of each child inside the content area, which starts at (0, 0) and
    // grows down (y) and right (x); returns the size the children take together.
    virtual Vector2 Arrange(const std::vector<Cell>& cells, std::vector<Vector2>& at) = 0;

private:
    bool dirty_ = true;
    int rebuildCount_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool reverseArrangement = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    Vector2 Arrange(const std::vector<Cell>& cells, std::vector<Vector2>& at) override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    Vector2 Arrange(const std::vector<Cell>& cells, std::vector<Vector2>& at) override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

protected:
    Vector2 Arrange(const std::vector<Cell>& cells, std::vector<Vector2>& at) override;
};

class LayoutRebuilder {
public:
    // Rebuilds every active layout group in the branch at once, innermost first.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Marks the layout groups of the object and its ancestors for the end-of-frame rebuild.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace Engine

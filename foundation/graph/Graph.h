#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "foundation/Exceptions.h"
#include "foundation/graph/GraphNode.h"

namespace Extensions::Graph {

// A weighted graph: a list of nodes in insertion order, duplicates allowed. It only stores and
// edits the structure. Empty entries in the node list are passed over.
template <typename T>
class Graph {
public:
    Graph() : nodeSet(std::make_shared<NodeList<T>>()) {}
    // Uses the given list itself, or a new one when none is given.
    explicit Graph(std::shared_ptr<NodeList<T>> nodes)
        : nodeSet(nodes ? std::move(nodes) : std::make_shared<NodeList<T>>()) {}

    NodeList<T>& Nodes() { return *nodeSet; }
    const NodeList<T>& Nodes() const { return *nodeSet; }
    std::int32_t Count() const { return static_cast<std::int32_t>(nodeSet->size()); }

    void AddNode(std::shared_ptr<GraphNode<T>> node) { nodeSet->push_back(std::move(node)); }
    void AddNode(T value) { nodeSet->push_back(std::make_shared<GraphNode<T>>(std::move(value))); }

    // Neither node need be in the graph and the edge need not be new.
    void AddDirectedEdge(const std::shared_ptr<GraphNode<T>>& from,
                         const std::shared_ptr<GraphNode<T>>& to, std::int32_t cost) {
        if (!from)
            throw ArgumentNullException("from");
        from->Neighbors().push_back(to);
        from->Costs().push_back(cost);
    }

    void AddUndirectedEdge(const std::shared_ptr<GraphNode<T>>& from,
                           const std::shared_ptr<GraphNode<T>>& to, std::int32_t cost) {
        if (!from)
            throw ArgumentNullException("from");
        if (!to)
            throw ArgumentNullException("to");
        AddDirectedEdge(from, to, cost);
        AddDirectedEdge(to, from, cost);
    }

    bool Contains(const T& value) const {
        for (const auto& node : *nodeSet)
            if (node && node->Value() == value)
                return true;
        return false;
    }

    // Removes the last node holding the value and, from every other node, the first edge to it
    // with that edge's cost; later duplicate edges stay. A node whose cost list is shorter than
    // its neighbour list (one built around a neighbour list) loses the edge alone.
    bool Remove(const T& value) {
        std::shared_ptr<GraphNode<T>> nodeToRemove;
        for (const auto& node : *nodeSet)
            if (node && node->Value() == value)
                nodeToRemove = node;
        if (!nodeToRemove)
            return false;

        for (auto it = nodeSet->begin(); it != nodeSet->end(); ++it) {
            if (*it == nodeToRemove) {
                nodeSet->erase(it);
                break;
            }
        }

        for (const auto& node : *nodeSet) {
            if (!node)
                continue;
            auto& neighbors = node->Neighbors();
            auto& costs = node->Costs();
            for (std::size_t i = 0; i < neighbors.size(); ++i) {
                if (SameNode(neighbors[i], nodeToRemove)) {
                    neighbors.erase(neighbors.begin() + static_cast<std::ptrdiff_t>(i));
                    if (i < costs.size())
                        costs.erase(costs.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        return true;
    }

    // The node values in list order. Adding or removing nodes during the walk throws
    // InvalidOperationException at the next step.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;

        reference operator*() const {
            Check();
            return (*list_)[index_]->Value();
        }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            Check();
            ++index_;
            SkipEmpty();
            return *this;
        }
        const_iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }

    private:
        friend class Graph;
        const_iterator(const NodeList<T>* list, std::size_t index)
            : list_(list), index_(index), count_(list->size()) {
            SkipEmpty();
        }
        void Check() const {
            if (list_->size() != count_)
                throw InvalidOperationException("The node list changed during the enumeration.");
        }
        void SkipEmpty() {
            while (index_ < list_->size() && !(*list_)[index_])
                ++index_;
        }

        const NodeList<T>* list_ = nullptr;
        std::size_t index_ = 0;
        std::size_t count_ = 0;
    };

    const_iterator begin() const { return const_iterator(nodeSet.get(), 0); }
    const_iterator end() const { return const_iterator(nodeSet.get(), nodeSet->size()); }

private:
    static bool SameNode(const std::weak_ptr<GraphNode<T>>& edge,
                         const std::shared_ptr<GraphNode<T>>& node) {
        return !edge.owner_before(node) && !node.owner_before(edge);
    }

    std::shared_ptr<NodeList<T>> nodeSet;
};

}  // namespace Extensions::Graph

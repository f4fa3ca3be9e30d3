#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Extensions::Graph {

template <typename T>
class GraphNode;

// Nodes are shared by pointer: the same node may sit in several lists and is told apart by
// identity, not by value.
template <typename T>
using NodeList = std::vector<std::shared_ptr<GraphNode<T>>>;

// Edges do not own their targets, so that cycles (every undirected edge is one) do not keep a
// graph alive; an edge to a node nobody holds any more reads as empty.
template <typename T>
using NeighborList = std::vector<std::weak_ptr<GraphNode<T>>>;

// A node: a value and its outgoing edges, each target with the cost at the same index.
template <typename T>
class GraphNode {
public:
    GraphNode() = default;
    explicit GraphNode(T value) : data(std::move(value)) {}
    // The given list itself becomes the neighbour list; the node has no cost list yet.
    GraphNode(T value, std::shared_ptr<NeighborList<T>> neighborList)
        : data(std::move(value)), neighbors(std::move(neighborList)) {}

    const T& Value() const { return data; }
    T& Value() { return data; }
    void SetValue(T value) { data = std::move(value); }

    // Both lists are made, empty, on first use.
    NeighborList<T>& Neighbors() {
        if (!neighbors)
            neighbors = std::make_shared<NeighborList<T>>();
        return *neighbors;
    }
    std::vector<std::int32_t>& Costs() {
        if (!costs)
            costs = std::make_unique<std::vector<std::int32_t>>();
        return *costs;
    }

private:
    T data{};
    std::shared_ptr<NeighborList<T>> neighbors;
    std::unique_ptr<std::vector<std::int32_t>> costs;
};

}  // namespace Extensions::Graph

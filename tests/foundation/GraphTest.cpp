/*
 * Builds small graphs and checks their nodes, edges and costs after each change. A node keeps its
 * neighbours and their costs in two lists that run side by side, entry i of one belonging to entry
 * i of the other. The graph's list owns its nodes through shared pointers, while an edge only
 * observes its target, so removing a node can free it and leave an edge that reads empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/graph/Graph.h"
#include "foundation/graph/GraphNode.h"

namespace {

using Extensions::ArgumentNullException;
using Extensions::InvalidOperationException;
using Extensions::Graph::Graph;
using Extensions::Graph::GraphNode;
using Extensions::Graph::NeighborList;
using Extensions::Graph::NodeList;

using Node = GraphNode<std::string>;
using NodePtr = std::shared_ptr<Node>;

NodePtr MakeNode(const char* value) {
    return std::make_shared<Node>(value);
}

// The targets of a node's edges, as values ("-" for an edge whose target is gone).
std::vector<std::string> Targets(Node& node) {
    std::vector<std::string> out;
    for (const auto& edge : node.Neighbors()) {
        // The locked pointer keeps the target alive while its value is read. A dead edge still
        // adds an entry, so the result lines up with Costs().
        const auto target = edge.lock();
        out.push_back(target ? target->Value() : "-");
    }
    return out;
}

// The graph's iterators give the values, not the nodes.
std::vector<std::string> Values(const Graph<std::string>& graph) {
    return std::vector<std::string>(graph.begin(), graph.end());
}

TEST(GraphTest, NodesAndEdges) {
    Graph<std::string> graph;
    auto a = MakeNode("a");
    graph.AddNode(a);
    // The same pointer is accepted twice and takes two places in the list, which is why the count
    // below is 3.
    graph.AddNode(a);
    graph.AddNode(std::string("b"));
    EXPECT_EQ(graph.Count(), 3);
    EXPECT_EQ(Values(graph), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_TRUE(graph.Contains("b"));
    EXPECT_FALSE(graph.Contains("c"));

    auto b = graph.Nodes()[2];
    auto outside = MakeNode("x");  // edges may point outside the graph
    // An undirected edge is stored once in either node with the same cost, so 5 appears in both
    // cost lists.
    graph.AddUndirectedEdge(a, b, 5);
    graph.AddDirectedEdge(a, outside, 2);
    EXPECT_EQ(Targets(*a), (std::vector<std::string>{"b", "x"}));
    EXPECT_EQ(a->Costs(), (std::vector<std::int32_t>{5, 2}));
    EXPECT_EQ(Targets(*b), (std::vector<std::string>{"a"}));
    EXPECT_EQ(b->Costs(), (std::vector<std::int32_t>{5}));
    EXPECT_THROW(graph.AddDirectedEdge(nullptr, a, 1), ArgumentNullException);
    EXPECT_THROW(graph.AddUndirectedEdge(a, nullptr, 1), ArgumentNullException);
}

TEST(GraphTest, ListsAreSharedNotCopied) {
    auto nodes = std::make_shared<NodeList<std::string>>();
    Graph<std::string> graph(nodes);
    graph.AddNode(std::string("a"));
    EXPECT_EQ(nodes->size(), 1u);
    EXPECT_EQ(&graph.Nodes(), nodes.get());
    // A null list is taken as an empty one.
    EXPECT_EQ(Graph<std::string>(nullptr).Count(), 0);

    auto target = MakeNode("t");
    auto edges = std::make_shared<NeighborList<std::string>>();
    Node node("n", edges);
    // Pushing into the neighbour list directly brings no cost, so the two lists can differ in
    // length: one neighbour, no costs.
    node.Neighbors().push_back(target);
    EXPECT_EQ(edges->size(), 1u);
    EXPECT_TRUE(node.Costs().empty());

    Node bare;
    EXPECT_EQ(bare.Value(), "");
    EXPECT_TRUE(bare.Neighbors().empty());
    bare.SetValue("v");
    EXPECT_EQ(bare.Value(), "v");
}

TEST(GraphTest, RemoveTakesTheLastMatchAndTheFirstEdgeToIt) {
    Graph<std::string> graph;
    auto first = MakeNode("same");
    auto second = MakeNode("same");
    auto a = MakeNode("a");
    for (const auto& n : {first, second, a})
        graph.AddNode(n);
    // The costs 1, 2 and 3 tell the edges apart, as two of them lead to the same node.
    graph.AddDirectedEdge(a, second, 1);
    graph.AddDirectedEdge(a, first, 2);
    graph.AddDirectedEdge(a, second, 3);

    // Both nodes match by value; second, at index 1, is taken, and the edge with cost 1 goes with
    // it.
    EXPECT_TRUE(graph.Remove("same"));
    EXPECT_EQ(graph.Count(), 2);
    EXPECT_EQ(graph.Nodes()[0], first);  // the later node went
    EXPECT_TRUE(graph.Contains("same"));
    // The first edge to the removed node went with its cost; the later duplicate stays.
    ASSERT_EQ(a->Neighbors().size(), 2u);
    EXPECT_EQ(a->Neighbors()[0].lock(), first);
    // This edge can still be locked only because the local variable second owns the removed node.
    EXPECT_EQ(a->Neighbors()[1].lock(), second);
    EXPECT_EQ(a->Costs(), (std::vector<std::int32_t>{2, 3}));

    // Without a match neither nodes nor edges change.
    EXPECT_FALSE(graph.Remove("missing"));
    EXPECT_EQ(graph.Count(), 2);
    EXPECT_EQ(a->Costs().size(), 2u);
}

TEST(GraphTest, RemoveCutsUndirectedEdges) {
    Graph<std::string> graph;
    auto a = MakeNode("a");
    auto b = MakeNode("b");
    graph.AddNode(a);
    graph.AddNode(b);
    // After the removal b is out of the graph, so the half of the edge stored in a is the one that
    // must go, along with its cost.
    graph.AddUndirectedEdge(a, b, 5);
    EXPECT_TRUE(graph.Remove("b"));
    EXPECT_TRUE(a->Neighbors().empty());
    EXPECT_TRUE(a->Costs().empty());
    EXPECT_EQ(Values(graph), (std::vector<std::string>{"a"}));
}

TEST(GraphTest, RemoveOnANodeWithoutCostsCutsTheEdgeAlone) {
    Graph<std::string> graph;
    auto b = MakeNode("b");
    // The ready-made list gives a an edge at index 0 with no cost beside it. Removal must check
    // the length of the cost list first, as erasing index 0 of an empty vector is undefined.
    auto edges = std::make_shared<NeighborList<std::string>>(NeighborList<std::string>{b});
    auto a = std::make_shared<Node>("a", edges);
    graph.AddNode(a);
    graph.AddNode(b);
    EXPECT_TRUE(graph.Remove("b"));
    EXPECT_TRUE(edges->empty());
    EXPECT_TRUE(a->Costs().empty());
}

TEST(GraphTest, ChangingTheNodesDuringAWalkThrows) {
    Graph<std::string> graph;
    graph.AddNode(std::string("a"));
    graph.AddNode(std::string("b"));
    // Adding c while the walk stands at a may move the list's storage. The walk has to end in an
    // exception rather than go on with a stale position.
    EXPECT_THROW(
        {
            for (const auto& value : graph)
                if (value == "a")
                    graph.AddNode(std::string("c"));
        },
        InvalidOperationException);
}

TEST(GraphTest, AnEdgeToADroppedNodeReadsEmpty) {
    Graph<std::string> graph;
    auto a = MakeNode("a");
    graph.AddNode(a);
    graph.AddNode(std::string("b"));
    // No local variable holds b here, so the graph's list is its only owner.
    graph.AddDirectedEdge(a, graph.Nodes()[1], 1);
    graph.AddDirectedEdge(a, graph.Nodes()[1], 2);
    EXPECT_TRUE(graph.Remove("b"));  // the second edge stays, but nothing holds b any more
    // The edge with cost 1 was cut; the other reads as "-" but keeps its place and its cost of 2.
    EXPECT_EQ(Targets(*a), (std::vector<std::string>{"-"}));
    EXPECT_EQ(a->Costs(), (std::vector<std::int32_t>{2}));
}

}  // namespace

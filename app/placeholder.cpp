// Keeps the front-end library non-empty while it has a single source.
namespace fightgame_frontend {
int placeholder = 0;
}

#pragma once
// Memory the program has freed, handed back to the system.

namespace pelko {

// Blocks of a MB and more (a backtest's list of races, a chart's paths) are mapped each on
// its own and given back when freed. The allocator would otherwise raise that bound to the
// largest block freed so far, and keep such blocks, and the free tops of its per-thread
// pools, for later: a backtest's worker threads then leave tens of MB behind after each
// run. Called once at start-up.
void hand_back_large_blocks();

// Gives back the whole free pages inside the allocator's pools; called when a large report
// has gone, so that it stays gone.
void give_back_freed_memory();

}  // namespace pelko

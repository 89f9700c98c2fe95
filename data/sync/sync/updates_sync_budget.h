#pragma once

namespace ondrel {

// How much one run of the updates sync may do. The one budget is `foreground()`: 4 chunks of 25
// pages of each feed (100 entries a page), so a run reads at most 100 pages of each feed.
struct UpdatesSyncBudget
{
    // Chunks read and applied in one run.
    int maxChunks = 4;
    // Pages of each feed read for one chunk.
    int pagesPerChunk = 25;
    // Without a stored position, back-fill from the oldest known sync time instead of giving up.
    bool backfillWithoutCursor = true;

    static constexpr UpdatesSyncBudget foreground() { return {}; }

    bool operator==(const UpdatesSyncBudget&) const = default;
};

} // namespace ondrel

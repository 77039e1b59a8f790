// The in-memory store's bookkeeping, which other tests rely on to see what a frame changed.
#include "platform/store/memory_store.h"

#include <gtest/gtest.h>

namespace fb {
namespace {

// The steps share one store, so each expectation depends on the values and commits left by the
// steps before it.
TEST(MemoryStore, TracksWhetherTheFrameChangedAnything) {
    MemoryStore store;
    EXPECT_FALSE(store.hasUncommittedChanges());
    store.setInt("shells", 0);
    EXPECT_FALSE(store.hasUncommittedChanges()) << "0 on an absent key changes nothing";
    store.setInt("shells", 3);
    EXPECT_TRUE(store.hasUncommittedChanges());
    store.commit();
    EXPECT_FALSE(store.hasUncommittedChanges());
    store.setInt("shells", 3);
    EXPECT_FALSE(store.hasUncommittedChanges()) << "rewriting the stored value changes nothing";
    // Unlike the first write of 0, this one is a change, because the key now holds 3.
    store.setInt("shells", 0);
    EXPECT_TRUE(store.hasUncommittedChanges());
    store.commit();
    EXPECT_EQ(store.commitCalls(), 2);
    EXPECT_EQ(store.commitsWithChanges(), 2);
    // Nothing was set since the last commit, so only the call count rises.
    store.commit();
    EXPECT_EQ(store.commitCalls(), 3);
    EXPECT_EQ(store.commitsWithChanges(), 2);
}

TEST(MemoryStore, StoresAreIndependent) {
    MemoryStore first, second;
    first.setInt("depth", 40);
    EXPECT_EQ(first.getInt("depth"), 40);
    // State shared between instances would read 40 here; an absent key reads 0.
    EXPECT_EQ(second.getInt("depth"), 0);
}

}  // namespace
}  // namespace fb

#pragma once
// HeldLock: another connection that holds a lock on the data file for a
// while or until it is released.

#include "support/DataTestSupport.h"
#include "support/TestEnvironment.h"

#include <atomic>
#include <chrono>
#include <thread>

// Another connection that holds a lock on the data file, taken with sql,
// for hold or, with 0, until Release.
class HeldLock {
public:
    HeldLock(const char* sql, std::chrono::milliseconds hold) : other_(testenv::DataFile())
    {
        other_.Exec(sql);
        if (hold > std::chrono::milliseconds(0))
            release_ = std::thread([this, hold] {
                std::this_thread::sleep_for(hold);
                Release();
            });
    }
    ~HeldLock()
    {
        if (release_.joinable())
            release_.join();
        else
            Release();
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void Release()
    {
        if (!released_.exchange(true))
            other_.Exec("COMMIT");
    }

private:
    SqliteProbe other_;
    std::atomic<bool> released_{false};
    std::thread release_;
};

/*
 * Swaps spdlog's process-wide default logger for one that writes to a ring buffer in memory, which
 * tests then query by level. Captures must end in reverse order of their creation, as each
 * restores the logger it found.
 */
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

// Collects what the game logs while it lives, and puts the previous logger back afterwards.
class LogCapture {
public:
    explicit LogCapture(spdlog::level::level_enum level = spdlog::level::info)
        : previous(spdlog::default_logger()),
          sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(128)) {
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(level);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Matches this exact level, not higher ones, oldest message first. Levels below the
    // constructor's never reach the sink, so asking for debug under the default info gives an
    // empty list.
    std::vector<std::string> Logged(spdlog::level::level_enum level) const {
        std::vector<std::string> messages;
        for (const auto& message : sink->last_raw())
            if (message.level == level)
                messages.emplace_back(message.payload.data(), message.payload.size());
        return messages;
    }
    std::vector<std::string> Warnings() const { return Logged(spdlog::level::warn); }

private:
    std::shared_ptr<spdlog::logger> previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};

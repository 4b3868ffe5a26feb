// The whole game on a disk that fills up and frees again: the store's own tests cover a save that
// fails; these cover the game around it, which must play on, say so once, and catch up.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/PrefKeys.h"
#include "support/FaultyFileSystem.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A disk the test can fill and free while the game runs on it.
class FillableDisk {
public:
    virtual ~FillableDisk() = default;
    // Empty when this machine cannot give one; the test is then skipped.
    virtual std::string Unavailable() const { return ""; }
    virtual std::filesystem::path DataFolder() const = 0;
    virtual void Fill() = 0;
    virtual void Free() = 0;
};

// A real file system of its own, small enough to fill in a moment: SQLite meets ENOSPC from the
// kernel. Mounting needs the right to mount, which a container or an unprivileged user may lack.
class SmallTmpfs : public FillableDisk {
public:
    SmallTmpfs() : mountPoint(dir.path() / "disk") {
        std::filesystem::create_directories(mountPoint);
        if (mount("pyramid-test", mountPoint.c_str(), "tmpfs", 0, "size=1m") != 0)
            refusal = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
    }
    ~SmallTmpfs() override {
        if (refusal.empty()) umount2(mountPoint.c_str(), MNT_DETACH);
    }
    std::string Unavailable() const override { return refusal; }
    std::filesystem::path DataFolder() const override { return mountPoint / "data"; }
    const std::filesystem::path& MountPoint() const { return mountPoint; }
    void Fill() override {
        const std::string block(64 * 1024, 'x');
        std::FILE* filler = std::fopen((mountPoint / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {}
        std::fclose(filler);
        // Whatever a full block did not take, single bytes do: not one byte is left.
        while (true) {
            std::ofstream more(mountPoint / "filler", std::ios::app);
            more.put('x');
            more.flush();
            if (!more) break;
        }
    }
    void Free() override { std::filesystem::remove(mountPoint / "filler"); }

private:
    TempDir dir;
    std::filesystem::path mountPoint;
    std::string refusal;
};

// The same small file system made read-only and writable again, as a folder whose permissions
// change: root passes every permission check, but not a read-only mount.
class ReadOnlyTmpfs : public SmallTmpfs {
public:
    void Fill() override { Remount(MS_RDONLY); }
    void Free() override { Remount(0); }

private:
    void Remount(unsigned long readOnly) {
        ASSERT_EQ(mount(nullptr, MountPoint().c_str(), nullptr, MS_REMOUNT | readOnly, "size=1m"),
                  0)
            << std::strerror(errno);
    }
};

// SQLite's own file system with every write failing for want of space, where mounting is
// refused: the same trouble as SQLite sees it, on any machine.
class ShimmedDisk : public FillableDisk {
public:
    std::filesystem::path DataFolder() const override { return dir.path() / "data"; }
    void Fill() override { fileSystem.fault = FaultyFileSystem::Fault::DiskFull; }
    void Free() override { fileSystem.fault = FaultyFileSystem::Fault::None; }

private:
    TempDir dir;
    FaultyFileSystem fileSystem;  // registered before the game opens its store
};

struct DiskCase {
    const char* name;
    std::function<std::unique_ptr<FillableDisk>()> make;
};

void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

// The game on a data folder of that disk, with the driver's commands.
struct DrivenGame {
    explicit DrivenGame(const GameOptions& options)
        : game(options), frontEnd(game.world), driver(game) {
        frontEnd.AddToDriver(driver);
        AddGameToDriver(driver, game);
    }
    bool Ok(const char* line) { return (*driver.Handle(line))["ok"] == true; }

    Game game;
    HeadlessFrontEnd frontEnd;
    TestDriver driver;
};

class FullDisk : public testing::TestWithParam<DiskCase> {
protected:
    // What a run leaves class-wide, gone before the next launch.
    ~FullDisk() override { FreshProcess::Forget(); }
    static GameOptions OptionsOn(const FillableDisk& disk) {
        GameOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = disk.DataFolder();
        std::filesystem::create_directories(options.dataDir);
        return options;
    }
};

// One turn from the start panel to the moment play is offered again and the board is saved.
void PlayATurn(TestDriver& driver) {
    for (const char* line : {"press StartGame", "until idle within 60", "advance 0.5"}) {
        const auto reply = driver.Handle(line);
        ASSERT_TRUE(reply && (*reply)["ok"] == true) << line << ": " << reply->dump();
    }
}

std::vector<std::string> StoreErrors(const LogCapture& log, const std::filesystem::path& store) {
    std::vector<std::string> errors;
    for (const std::string& error : log.Logged(spdlog::level::err))
        if (error.find(store.string()) != std::string::npos) errors.push_back(error);
    return errors;
}

TEST_P(FullDisk, TheGamePlaysOnSaysSoOnceAndTheNextSaveHoldsEverything) {
    const std::unique_ptr<FillableDisk> disk = GetParam().make();
    if (!disk->Unavailable().empty()) GTEST_SKIP() << disk->Unavailable();
    const GameOptions options = OptionsOn(*disk);
    const LogCapture log(spdlog::level::info);
    const auto store = options.dataDir / "prefs.sqlite";
    {
        DrivenGame run(options);
        Game& game = run.game;
        TestDriver& driver = run.driver;
        ASSERT_TRUE(run.Ok("until idle within 30"));
        // The leaderboard tutorial would cover the start panel after the second volley.
        ASSERT_TRUE(run.Ok("set-pref IsLeaderboardTutorialShown bool true"));
        PlayATurn(driver);

        disk->Fill();
        for (int turn = 0; turn < 3; ++turn) PlayATurn(driver);
        EXPECT_EQ(game.prefs.GetInt(PrefKeys::launchCount), 4) << "the game played on";
        EXPECT_TRUE(game.prefs.HasUnsavedChanges());
        EXPECT_EQ(StoreErrors(log, store).size(), 1u) << "said once, however many saves fail";
        {
            const PreferenceStore onDisk(store);
            EXPECT_EQ(onDisk.GetInt(PrefKeys::launchCount), 1) << "the store keeps its last save";
        }

        disk->Free();
        PlayATurn(driver);
        EXPECT_FALSE(game.prefs.HasUnsavedChanges());
        const PreferenceStore onDisk(store);
        EXPECT_EQ(onDisk.Entries(), game.prefs.Entries()) << "the save holds every turn played";
        EXPECT_EQ(onDisk.GetInt(PrefKeys::launchCount), 5);
        EXPECT_EQ(StoreErrors(log, store).size(), 1u);
    }
}

// The next launch finds the disk full, or the folder read-only: the store cannot be opened for
// writing (nor its log made), yet it is read, and the saved game plays on in memory, said once;
// once the disk takes writes again the next save holds every turn.
class DiskAtStart : public FullDisk {};

TEST_P(DiskAtStart, AGameStartedOnItPlaysTheSavedGameAndSavesOnceItCan) {
    const std::unique_ptr<FillableDisk> disk = GetParam().make();
    if (!disk->Unavailable().empty()) GTEST_SKIP() << disk->Unavailable();
    const GameOptions options = OptionsOn(*disk);
    const auto store = options.dataDir / "prefs.sqlite";
    {
        DrivenGame first(options);
        for (const char* line : {"until idle within 30", "set-pref Collectable int 5000",
                                 "set-pref IsLeaderboardTutorialShown bool true"})
            ASSERT_TRUE(first.Ok(line)) << line;
    }
    FreshProcess::Forget();

    disk->Fill();
    const LogCapture log(spdlog::level::info);
    DrivenGame run(options);
    Game& game = run.game;
    TestDriver& driver = run.driver;
    ASSERT_TRUE(run.Ok("until idle within 30"));
    EXPECT_GE(game.prefs.GetInt(PrefKeys::coins), 5000) << "the saved game, not a fresh one";
    PlayATurn(driver);
    PlayATurn(driver);
    EXPECT_EQ(StoreErrors(log, store).size(), 1u) << "said once";

    disk->Free();
    PlayATurn(driver);
    EXPECT_FALSE(game.prefs.HasUnsavedChanges());
    const PreferenceStore onDisk(store);
    EXPECT_EQ(onDisk.Entries(), game.prefs.Entries()) << "the save holds every turn played";
    EXPECT_EQ(onDisk.GetInt(PrefKeys::launchCount), 3);
}

const DiskCase smallTmpfs{"SmallTmpfs", [] { return std::make_unique<SmallTmpfs>(); }};
const DiskCase shimmedDisk{"SqliteFileSystemShim", [] { return std::make_unique<ShimmedDisk>(); }};
// A mount with files open for writing cannot be made read-only: between runs only.
const DiskCase readOnlyTmpfs{"ReadOnlyTmpfs", [] { return std::make_unique<ReadOnlyTmpfs>(); }};

INSTANTIATE_TEST_SUITE_P(Game, FullDisk, testing::Values(smallTmpfs, shimmedDisk),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Game, DiskAtStart, testing::Values(smallTmpfs, readOnlyTmpfs, shimmedDisk),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

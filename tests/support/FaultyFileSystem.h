#pragma once

#include <sqlite3.h>

// Stands between SQLite and the real file system while it lives, and fails what it is told to
// fail, the way a full disk, an unreadable sector or a refused open would. Tests run as root as
// often as not, and root passes every permission check: failures made here are the same for all.
class FaultyFileSystem {
public:
    enum class Fault {
        None,
        RefuseOpen,  // opening a database file fails, as it does without permission
        DiskFull,    // every write fails for want of space
        ReadError,   // every read fails
        // The write-ahead log and its shared index cannot be made, as in a read-only folder or
        // on a full disk; the file itself opens.
        NoSideFiles,
    };

    FaultyFileSystem() : real(sqlite3_vfs_find(nullptr)) {
        vfs.iVersion = 1;
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = "faulty";
        vfs.pAppData = this;
        vfs.xOpen = &Open;
        vfs.xDelete = [](sqlite3_vfs* self, const char* name, int syncDir) {
            return Real(self)->xDelete(Real(self), name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs* self, const char* name, int flags, int* result) {
            return Real(self)->xAccess(Real(self), name, flags, result);
        };
        vfs.xFullPathname = [](sqlite3_vfs* self, const char* name, int size, char* out) {
            return Real(self)->xFullPathname(Real(self), name, size, out);
        };
        vfs.xRandomness = [](sqlite3_vfs* self, int size, char* out) {
            return Real(self)->xRandomness(Real(self), size, out);
        };
        vfs.xSleep = [](sqlite3_vfs* self, int microseconds) {
            return Real(self)->xSleep(Real(self), microseconds);
        };
        vfs.xCurrentTime = [](sqlite3_vfs* self, double* now) {
            return Real(self)->xCurrentTime(Real(self), now);
        };
        vfs.xGetLastError = [](sqlite3_vfs* self, int size, char* out) {
            return Real(self)->xGetLastError(Real(self), size, out);
        };
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FaultyFileSystem() { sqlite3_vfs_unregister(&vfs); }
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    Fault fault = Fault::None;

private:
    // Our part of an open file, followed in the same block by the real file system's part.
    struct File {
        sqlite3_file base;
        FaultyFileSystem* owner;
        sqlite3_file* real;
    };

    static sqlite3_vfs* Real(sqlite3_vfs* self) {
        return static_cast<FaultyFileSystem*>(self->pAppData)->real;
    }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* RealFile(sqlite3_file* file) { return Of(file).real; }
    static Fault FaultOf(sqlite3_file* file) { return Of(file).owner->fault; }

    static int Open(sqlite3_vfs* self, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* owner = static_cast<FaultyFileSystem*>(self->pAppData);
        File& ours = Of(file);
        ours.base.pMethods = nullptr;
        if (owner->fault == Fault::RefuseOpen && (flags & SQLITE_OPEN_MAIN_DB))
            return SQLITE_CANTOPEN;
        if (owner->fault == Fault::NoSideFiles && (flags & SQLITE_OPEN_WAL)) return SQLITE_CANTOPEN;
        ours.owner = owner;
        ours.real = reinterpret_cast<sqlite3_file*>(&ours + 1);
        const int rc = owner->real->xOpen(owner->real, name, ours.real, flags, outFlags);
        if (rc == SQLITE_OK) ours.base.pMethods = &methods;
        return rc;
    }

    // Version 2: shared memory, which the store's write-ahead log needs, passes straight through;
    // no memory mapping, so every read and write of the file and its log comes here.
    static inline const sqlite3_io_methods methods = {
        2,
        [](sqlite3_file* f) {
            const int rc = RealFile(f)->pMethods->xClose(RealFile(f));
            f->pMethods = nullptr;
            return rc;
        },
        [](sqlite3_file* f, void* out, int size, sqlite3_int64 offset) {
            if (FaultOf(f) == Fault::ReadError) return SQLITE_IOERR_READ;
            return RealFile(f)->pMethods->xRead(RealFile(f), out, size, offset);
        },
        [](sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
            if (FaultOf(f) == Fault::DiskFull) return SQLITE_FULL;
            return RealFile(f)->pMethods->xWrite(RealFile(f), data, size, offset);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            return RealFile(f)->pMethods->xTruncate(RealFile(f), size);
        },
        [](sqlite3_file* f, int flags) { return RealFile(f)->pMethods->xSync(RealFile(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) {
            return RealFile(f)->pMethods->xFileSize(RealFile(f), size);
        },
        [](sqlite3_file* f, int level) { return RealFile(f)->pMethods->xLock(RealFile(f), level); },
        [](sqlite3_file* f, int level) {
            return RealFile(f)->pMethods->xUnlock(RealFile(f), level);
        },
        [](sqlite3_file* f, int* reserved) {
            return RealFile(f)->pMethods->xCheckReservedLock(RealFile(f), reserved);
        },
        [](sqlite3_file* f, int op, void* argument) {
            return RealFile(f)->pMethods->xFileControl(RealFile(f), op, argument);
        },
        [](sqlite3_file* f) { return RealFile(f)->pMethods->xSectorSize(RealFile(f)); },
        [](sqlite3_file* f) { return RealFile(f)->pMethods->xDeviceCharacteristics(RealFile(f)); },
        [](sqlite3_file* f, int page, int pageSize, int extend, void volatile** memory) {
            if (FaultOf(f) == Fault::NoSideFiles) return SQLITE_CANTOPEN;
            return RealFile(f)->pMethods->xShmMap(RealFile(f), page, pageSize, extend, memory);
        },
        [](sqlite3_file* f, int offset, int count, int flags) {
            return RealFile(f)->pMethods->xShmLock(RealFile(f), offset, count, flags);
        },
        [](sqlite3_file* f) { RealFile(f)->pMethods->xShmBarrier(RealFile(f)); },
        [](sqlite3_file* f, int deleteFlag) {
            return RealFile(f)->pMethods->xShmUnmap(RealFile(f), deleteFlag);
        },
        nullptr,
        nullptr,
    };

    sqlite3_vfs* real;
    sqlite3_vfs vfs{};
};

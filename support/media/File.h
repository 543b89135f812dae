// BFile: a file's bytes, read whole when the file is opened and written back safely.
//
// Opening reads the whole file into memory (files here are small documents: layouts, games,
// decks). Reads, writes and seeks then work on that copy. Commit writes the copy to disk
// through a temporary file that is renamed over the old one, so a failed or interrupted save
// leaves the old file whole. Unset, SetTo and the destructor commit writes still pending, so
// nothing written is lost, but only Commit reports whether the save worked: a caller that
// saves calls it and checks.
//
// B_ERASE_FILE empties the copy at open; the file on disk becomes empty only when a Commit
// puts the copy there (an explicit one, or the one at closing after a write).
#pragma once

#include "DataIO.h"
#include "EntryRef.h"
#include "Result.h"

#include <string>
#include <vector>

class BDirectory;
class BEntry;

// Open modes: one of the first three, with any of the rest.
enum : uint32 {
	B_READ_ONLY = 0x0000,
	B_WRITE_ONLY = 0x0001,
	B_READ_WRITE = 0x0002,
	B_CREATE_FILE = 0x0200,
	B_ERASE_FILE = 0x0400,
	B_FAIL_IF_EXISTS = 0x0800,
	B_OPEN_AT_END = 0x1000,
};

class BFile : public BPositionIO {
public:
	BFile();
	BFile(const char* path, uint32 openMode);
	BFile(const entry_ref* ref, uint32 openMode);
	BFile(const BEntry* entry, uint32 openMode);
	BFile(const BDirectory* directory, const char* name, uint32 openMode);
	~BFile() override;

	BFile(const BFile&) = delete;
	BFile& operator=(const BFile&) = delete;

	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const BEntry* entry, uint32 openMode);
	status_t SetTo(const BDirectory* directory, const char* name, uint32 openMode);
	void Unset();
	// B_OK when open; B_NO_INIT before, B_ENTRY_NOT_FOUND for a missing file without
	// B_CREATE_FILE, B_NOT_ALLOWED for an existing one with B_FAIL_IF_EXISTS, B_IO_ERROR or
	// B_NO_MEMORY when it could not be read.
	status_t InitCheck() const;
	// Why the last open or commit failed, naming the file.
	const std::string& ErrorReason() const;

	bool IsReadable() const;
	bool IsWritable() const;
	const std::string& Path() const;
	status_t GetRef(entry_ref* ref) const;

	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;
	off_t Seek(off_t position, int seekMode) override;
	off_t Position() const override;
	status_t SetSize(off_t size) override;
	status_t GetSize(off_t* size) const override;

	// Puts the bytes on disk: all or nothing. B_NOT_ALLOWED for a file not open for writing.
	status_t Commit();
	bool HasPendingWrites() const;

	// The whole of a file, or why it cannot be read.
	static Result<std::vector<char>> ReadAll(const char* path);
	// Replaces a file's content safely (temporary file, then rename).
	static Outcome WriteAll(const char* path, const void* data, size_t size);

private:
	status_t _Fail(status_t status, std::string reason);

	std::string fPath;
	std::string fBytes;
	size_t fPosition = 0;
	uint32 fMode = 0;
	status_t fStatus = B_NO_INIT;
	std::string fReason;
	bool fDirty = false;
};

#include "File.h"

#include "Directory.h"
#include "Entry.h"
#include "FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// A document of this game is a few kilobytes; anything past this is not one of ours, and
// reading it whole would only cost memory.
constexpr size_t kMaxFileSize = size_t(256) * 1024 * 1024;

// A file name is bytes, in whatever encoding the file system keeps, and stays bytes from the
// caller to the system: reading and writing go through the core kit's file functions, never
// through a toolkit string, which would turn bytes that are not UTF-8 into U+FFFD.
std::string Named(const std::string& path, const std::string& reason)
{
	return "\"" + path + "\": " + reason;
}

} // namespace

BFile::BFile() = default;

BFile::BFile(const char* path, uint32 openMode)
{
	SetTo(path, openMode);
}

BFile::BFile(const entry_ref* ref, uint32 openMode)
{
	SetTo(ref, openMode);
}

BFile::BFile(const BEntry* entry, uint32 openMode)
{
	SetTo(entry, openMode);
}

BFile::BFile(const BDirectory* directory, const char* name, uint32 openMode)
{
	SetTo(directory, name, openMode);
}

BFile::~BFile()
{
	Unset();
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
	Unset();
	BEntry entry(path);
	if (entry.InitCheck() != B_OK)
		return _Fail(B_BAD_VALUE, "no file name given");
	fPath = entry.Path();
	fMode = openMode;
	if (!entry.Exists()) {
		if (!(openMode & B_CREATE_FILE))
			return _Fail(B_ENTRY_NOT_FOUND, Named(fPath, "no such file"));
		BEntry folder;
		if (entry.GetParent(&folder) == B_OK && !folder.IsDirectory())
			return _Fail(B_ENTRY_NOT_FOUND, Named(fPath, "no such folder"));
		return fStatus = B_OK;
	}
	if (openMode & B_FAIL_IF_EXISTS)
		return _Fail(B_NOT_ALLOWED, Named(fPath, "the file exists already"));
	if (!entry.IsFile())
		return _Fail(B_BAD_VALUE, Named(fPath, "not a file"));
	if (!(openMode & B_ERASE_FILE)) {
		// Read straight into the file's own buffer: a layout's rule section can be megabytes.
		Result<std::string> bytes = ReadFileBytes(fPath, kMaxFileSize, "larger than 256 MiB");
		if (!bytes)
			return _Fail(B_IO_ERROR, Named(fPath, bytes.Reason()));
		fBytes = bytes.TakeValue();
	}
	// An erased file reads as empty from now on, but the old content stays on disk until
	// something is written and committed: a save that fails before its first write (a
	// message that cannot be flattened) must not leave an empty file when the BFile closes.
	fDirty = false;
	if (openMode & B_OPEN_AT_END)
		fPosition = fBytes.size();
	return fStatus = B_OK;
}

// References, entries and folders all become an entry first, so that one guard below
// refuses what names no file.
status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	BEntry entry(ref);
	return SetTo(&entry, openMode);
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	if (entry == nullptr || entry->InitCheck() != B_OK) {
		Unset();
		return _Fail(B_BAD_VALUE, "no file given");
	}
	return SetTo(entry->Path().c_str(), openMode);
}

status_t BFile::SetTo(const BDirectory* directory, const char* name, uint32 openMode)
{
	BEntry entry(directory, name);
	return SetTo(&entry, openMode);
}

void BFile::Unset()
{
	if (fStatus == B_OK && fDirty)
		(void)Commit();
	fPath.clear();
	fBytes.clear();
	fPosition = 0;
	fMode = 0;
	fStatus = B_NO_INIT;
	fDirty = false;
}

status_t BFile::InitCheck() const
{
	return fStatus;
}

const std::string& BFile::ErrorReason() const
{
	return fReason;
}

bool BFile::IsReadable() const
{
	uint32 access = fMode & 0x3;
	return fStatus == B_OK && (access == B_READ_ONLY || access == B_READ_WRITE);
}

bool BFile::IsWritable() const
{
	uint32 access = fMode & 0x3;
	return fStatus == B_OK && (access == B_WRITE_ONLY || access == B_READ_WRITE);
}

const std::string& BFile::Path() const
{
	return fPath;
}

status_t BFile::GetRef(entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	*ref = entry_ref(fPath);
	return B_OK;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
	if (!IsReadable())
		return fStatus != B_OK ? fStatus : B_NOT_ALLOWED;
	size_t count = fPosition < fBytes.size() ? std::min(size, fBytes.size() - fPosition) : 0;
	if (count > 0)
		std::memcpy(buffer, fBytes.data() + fPosition, count);
	fPosition += count;
	return ssize_t(count);
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
	if (!IsWritable())
		return fStatus != B_OK ? fStatus : B_NOT_ALLOWED;
	if (fMode & B_OPEN_AT_END)
		fPosition = fBytes.size();
	// A seek may go anywhere; a file is still never let grow past what a document may be.
	if (fPosition > kMaxFileSize || size > kMaxFileSize - fPosition)
		return B_NO_MEMORY;
	if (fPosition + size > fBytes.size())
		fBytes.resize(fPosition + size);
	if (size > 0)
		std::memcpy(fBytes.data() + fPosition, buffer, size);
	fPosition += size;
	fDirty = true;
	return ssize_t(size);
}

off_t BFile::Seek(off_t position, int seekMode)
{
	if (fStatus != B_OK)
		return fStatus;
	off_t base = seekMode == SEEK_CUR   ? off_t(fPosition)
	             : seekMode == SEEK_END ? off_t(fBytes.size())
	                                    : 0;
	// Checked before adding, so that no offset a caller passes can overflow the sum.
	if (position < -base || position > std::numeric_limits<off_t>::max() - base)
		return B_BAD_VALUE;
	fPosition = size_t(base + position);
	return off_t(fPosition);
}

off_t BFile::Position() const
{
	return fStatus == B_OK ? off_t(fPosition) : off_t(fStatus);
}

status_t BFile::SetSize(off_t size)
{
	if (!IsWritable())
		return fStatus != B_OK ? fStatus : B_NOT_ALLOWED;
	if (size < 0 || size_t(size) > kMaxFileSize)
		return B_BAD_VALUE;
	fBytes.resize(size_t(size));
	fDirty = true;
	return B_OK;
}

status_t BFile::GetSize(off_t* size) const
{
	if (size == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	*size = off_t(fBytes.size());
	return B_OK;
}

status_t BFile::Commit()
{
	if (!IsWritable())
		return fStatus != B_OK ? fStatus : B_NOT_ALLOWED;
	Outcome written = WriteAll(fPath.c_str(), fBytes.data(), fBytes.size());
	if (!written) {
		fReason = written.Reason();
		return B_IO_ERROR;
	}
	fDirty = false;
	return B_OK;
}

bool BFile::HasPendingWrites() const
{
	return fDirty;
}

Result<std::vector<char>> BFile::ReadAll(const char* path)
{
	std::string name = path != nullptr ? path : "";
	Result<std::string> bytes = ReadFileBytes(name, kMaxFileSize, "larger than 256 MiB");
	if (!bytes)
		return Failure{Named(name, bytes.Reason())};
	return std::vector<char>(bytes.Value().begin(), bytes.Value().end());
}

Outcome BFile::WriteAll(const char* path, const void* data, size_t size)
{
	std::string name = path != nullptr ? path : "";
	if (Outcome written = WriteFileBytes(name, data, size); !written)
		return Failure{Named(name, written.Reason())};
	return Outcome();
}

status_t BFile::_Fail(status_t status, std::string reason)
{
	fStatus = status;
	fReason = std::move(reason);
	return status;
}

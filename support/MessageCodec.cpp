// The flattened form of a message, described in docs/formats.md ("Flattened message").
//
// The reader trusts nothing: every length is checked against the bytes that are left before it
// is used, counts are checked against the smallest size their items could take before anything
// is reserved for them, nesting depth and total size are bounded, and a failure leaves the
// message empty with `what` 0.
#include "DataIO.h"
#include "MessageData.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <unordered_set>

using message_internal::Field;
using message_internal::FixedSize;
using message_internal::kVariableHeader;
using message_internal::PaddedTo8;

// Values are stored in memory as the format lays them out (little-endian integers and IEEE
// floats), so they are copied as they are; a big-endian port would swap them here.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr uint8 kMagic[4] = {'P', 'L', 'K', 'M'};
constexpr uint16 kVersion = 1;
constexpr size_t kHeaderSize = 12; // magic, version, flags, total size
constexpr size_t kBodyMinSize = 8; // what, field count
// The largest layout files hold a rule for every pair of a few hundred piles, a few MB; the
// bound keeps a hostile size from making us read or reserve without end.
constexpr size_t kMaxFlattenedSize = 64 * 1024 * 1024;
// Layouts nest three deep (layout, pile, pile props, ordering); the bound keeps the recursive
// reader's stack small whatever the bytes say.
constexpr int kMaxDepth = 32;
// Name length byte, one name byte, type, count, and the value size or first value's size.
constexpr size_t kFieldMinSize = 1 + 1 + 4 + 4 + 4;

// Writing

class Writer {
public:
	explicit Writer(uint8* at) : fAt(at) {}

	void U8(uint8 value) { *fAt++ = value; }
	void U16(uint16 value) { Bytes(&value, sizeof(value)); }
	void U32(uint32 value) { Bytes(&value, sizeof(value)); }
	void Bytes(const void* data, size_t size)
	{
		if (size > 0)
			std::memcpy(fAt, data, size);
		fAt += size;
	}
	uint8* Position() const { return fAt; }

private:
	uint8* fAt;
};

// Size of a message body, or a negative status when it cannot be flattened.
ssize_t BodySize(const BMessage& message, int depth);

ssize_t FieldSize(const Field& field, int depth)
{
	if (field.type == B_POINTER_TYPE)
		return B_BAD_TYPE;
	size_t size = 1 + field.name.size() + 4 + 4;
	if (field.fixedSize != 0)
		return ssize_t(size + 4 + size_t(field.count) * field.fixedSize);
	if (field.IsMessage()) {
		if (depth >= kMaxDepth)
			return B_BAD_VALUE;
		for (const BMessage& nested : field.messages) {
			ssize_t nestedSize = BodySize(nested, depth + 1);
			if (nestedSize < 0)
				return nestedSize;
			size += 4 + size_t(nestedSize);
			if (size > kMaxFlattenedSize)
				return B_BAD_VALUE;
		}
		return ssize_t(size);
	}
	// Variable-size values: each stored one costs its padding, each flattened one none.
	const uint8* bytes = field.bytes.Data();
	for (uint32 offset = 0, i = 0; i < field.count; i++) {
		uint32 valueSize;
		std::memcpy(&valueSize, bytes + offset, 4);
		size += 4 + valueSize;
		offset += kVariableHeader + PaddedTo8(valueSize);
	}
	return ssize_t(size);
}

ssize_t BodySize(const BMessage& message, int depth)
{
	size_t size = kBodyMinSize;
	const auto* data = MessageCodec::DataOf(message);
	if (data == nullptr)
		return ssize_t(size);
	for (const Field& field : data->fields) {
		ssize_t fieldSize = FieldSize(field, depth);
		if (fieldSize < 0)
			return fieldSize;
		size += size_t(fieldSize);
		if (size > kMaxFlattenedSize)
			return B_BAD_VALUE;
	}
	return ssize_t(size);
}

void WriteBody(const BMessage& message, Writer& out);

void WriteField(const Field& field, Writer& out)
{
	out.U8(uint8(field.name.size()));
	out.Bytes(field.name.data(), field.name.size());
	out.U32(field.type);
	out.U32(field.count);
	if (field.fixedSize != 0) {
		out.U32(field.fixedSize);
		out.Bytes(field.bytes.Data(), field.bytes.Size());
	} else if (field.IsMessage()) {
		for (const BMessage& nested : field.messages) {
			// The size goes in front once the body is written.
			uint8* sizeAt = out.Position();
			out.U32(0);
			WriteBody(nested, out);
			uint32 size = uint32(out.Position() - sizeAt - 4);
			std::memcpy(sizeAt, &size, 4);
		}
	} else {
		const uint8* bytes = field.bytes.Data();
		for (uint32 offset = 0, i = 0; i < field.count; i++) {
			uint32 valueSize;
			std::memcpy(&valueSize, bytes + offset, 4);
			out.U32(valueSize);
			out.Bytes(bytes + offset + kVariableHeader, valueSize);
			offset += kVariableHeader + PaddedTo8(valueSize);
		}
	}
}

void WriteBody(const BMessage& message, Writer& out)
{
	const auto* data = MessageCodec::DataOf(message);
	out.U32(message.what);
	out.U32(data != nullptr ? uint32(data->fields.size()) : 0);
	if (data == nullptr)
		return;
	for (const Field& field : data->fields)
		WriteField(field, out);
}

// Reading

class Reader {
public:
	Reader(const uint8* at, size_t size) : fAt(at), fEnd(at + size) {}

	size_t Remaining() const { return size_t(fEnd - fAt); }
	bool AtEnd() const { return fAt == fEnd; }

	bool U8(uint8* value)
	{
		if (Remaining() < 1)
			return false;
		*value = *fAt++;
		return true;
	}
	bool U32(uint32* value)
	{
		if (Remaining() < 4)
			return false;
		std::memcpy(value, fAt, 4);
		fAt += 4;
		return true;
	}
	// Hands out the next `size` bytes, if there are that many.
	const uint8* Take(size_t size)
	{
		if (Remaining() < size)
			return nullptr;
		const uint8* at = fAt;
		fAt += size;
		return at;
	}

private:
	const uint8* fAt;
	const uint8* fEnd;
};

bool ReadBody(BMessage& message, Reader& in, int depth);

bool ReadFixedValues(Field& field, Reader& in)
{
	uint32 valueSize;
	if (!in.U32(&valueSize) || valueSize != field.fixedSize
	    || field.count > in.Remaining() / valueSize)
		return false;
	size_t size = size_t(field.count) * valueSize;
	std::memcpy(field.bytes.Grow(uint32(size), false), in.Take(size), size);
	return true;
}

bool ReadMessageValues(Field& field, Reader& in, int depth)
{
	if (depth >= kMaxDepth || field.count > in.Remaining() / (4 + kBodyMinSize))
		return false;
	field.messages.reserve(field.count);
	for (uint32 i = 0; i < field.count; i++) {
		uint32 size;
		const uint8* body;
		if (!in.U32(&size) || (body = in.Take(size)) == nullptr)
			return false;
		Reader nested(body, size);
		if (!ReadBody(field.messages.emplace_back(), nested, depth + 1) || !nested.AtEnd())
			return false;
	}
	return true;
}

bool ReadVariableValues(Field& field, Reader& in)
{
	if (field.count > in.Remaining() / 4)
		return false;
	// A first pass checks every size and sums the stored form, so that the store is sized
	// once, from lengths already known to fit.
	Reader scan = in;
	size_t stored = 0;
	for (uint32 i = 0; i < field.count; i++) {
		uint32 size;
		const uint8* bytes;
		if (!scan.U32(&size) || (bytes = scan.Take(size)) == nullptr)
			return false;
		if (field.type == B_STRING_TYPE && (size == 0 || bytes[size - 1] != '\0'))
			return false;
		stored += kVariableHeader + PaddedTo8(size);
	}
	uint8* at = field.bytes.Grow(uint32(stored), true);
	std::memset(at, 0, stored);
	for (uint32 i = 0; i < field.count; i++) {
		uint32 size = 0;
		in.U32(&size); // cannot fail: the scan went this way
		std::memcpy(at, &size, 4);
		std::memcpy(at + kVariableHeader, in.Take(size), size);
		at += kVariableHeader + PaddedTo8(size);
	}
	return true;
}

bool ReadField(Field& field, Reader& in, int depth)
{
	uint8 nameLength;
	const uint8* name;
	if (!in.U8(&nameLength) || nameLength == 0 || (name = in.Take(nameLength)) == nullptr
	    || std::memchr(name, '\0', nameLength) != nullptr)
		return false;
	field.name.assign(reinterpret_cast<const char*>(name), nameLength);
	if (!in.U32(&field.type) || !in.U32(&field.count) || field.count == 0
	    || field.count > uint32(INT32_MAX))
		return false;
	// A pointer means nothing outside the program that made it, and "any" is no type.
	if (field.type == B_POINTER_TYPE || field.type == B_ANY_TYPE)
		return false;
	field.fixedSize = FixedSize(field.type);
	if (field.fixedSize != 0)
		return ReadFixedValues(field, in);
	if (field.IsMessage())
		return ReadMessageValues(field, in, depth);
	return ReadVariableValues(field, in);
}

bool HasDuplicateNames(const std::vector<Field>& fields)
{
	// Few fields: comparing pairs is quicker than hashing.
	if (fields.size() <= 16) {
		for (size_t i = 1; i < fields.size(); i++) {
			for (size_t j = 0; j < i; j++) {
				if (fields[i].name == fields[j].name)
					return true;
			}
		}
		return false;
	}
	std::unordered_set<std::string_view> seen;
	seen.reserve(fields.size());
	for (const Field& field : fields) {
		if (!seen.insert(field.name).second)
			return true;
	}
	return false;
}

bool ReadBody(BMessage& message, Reader& in, int depth)
{
	uint32 fieldCount;
	if (!in.U32(&message.what) || !in.U32(&fieldCount)
	    || fieldCount > in.Remaining() / kFieldMinSize)
		return false;
	if (fieldCount == 0)
		return true;
	std::vector<Field>& fields = MessageCodec::DataOf(message).fields;
	fields.reserve(fieldCount);
	for (uint32 i = 0; i < fieldCount; i++) {
		if (!ReadField(fields.emplace_back(), in, depth))
			return false;
	}
	return !HasDuplicateNames(fields);
}

// The total size the header announces, or 0 when the header is not ours.
size_t CheckHeader(const uint8* header)
{
	uint16 version, flags;
	uint32 total;
	std::memcpy(&version, header + 4, 2);
	std::memcpy(&flags, header + 6, 2);
	std::memcpy(&total, header + 8, 4);
	if (std::memcmp(header, kMagic, 4) != 0 || version != kVersion || flags != 0
	    || total < kHeaderSize + kBodyMinSize || total > kMaxFlattenedSize)
		return 0;
	return total;
}

status_t Fail(BMessage& message, status_t status)
{
	message.MakeEmpty();
	message.what = 0;
	return status;
}

} // namespace

ssize_t MessageCodec::FlattenedSize(const BMessage& message)
{
	ssize_t body = BodySize(message, 0);
	if (body < 0)
		return body;
	if (size_t(body) + kHeaderSize > kMaxFlattenedSize)
		return B_BAD_VALUE;
	return body + ssize_t(kHeaderSize);
}

status_t MessageCodec::Flatten(const BMessage& message, char* buffer, size_t size)
{
	ssize_t total = FlattenedSize(message);
	if (total < 0)
		return status_t(total);
	if (size < size_t(total))
		return B_BAD_VALUE;
	Writer out(reinterpret_cast<uint8*>(buffer));
	out.Bytes(kMagic, sizeof(kMagic));
	out.U16(kVersion);
	out.U16(0);
	out.U32(uint32(total));
	WriteBody(message, out);
	return B_OK;
}

status_t MessageCodec::Unflatten(BMessage& message, const char* buffer, size_t size)
{
	message.MakeEmpty();
	const auto* bytes = reinterpret_cast<const uint8*>(buffer);
	if (bytes == nullptr || size < kHeaderSize)
		return Fail(message, B_BAD_DATA);
	size_t total = CheckHeader(bytes);
	if (total == 0 || total > size)
		return Fail(message, B_BAD_DATA);
	Reader in(bytes + kHeaderSize, total - kHeaderSize);
	try {
		if (!ReadBody(message, in, 0) || !in.AtEnd())
			return Fail(message, B_BAD_DATA);
	} catch (const std::bad_alloc&) {
		return Fail(message, B_NO_MEMORY);
	}
	return B_OK;
}

namespace {

// Reads exactly `size` bytes unless the stream ends or fails first.
status_t ReadFully(BDataIO* stream, uint8* buffer, size_t size)
{
	while (size > 0) {
		ssize_t got = stream->Read(buffer, size);
		if (got < 0)
			return status_t(got);
		if (got == 0)
			return B_BAD_DATA;
		buffer += got;
		size -= size_t(got);
	}
	return B_OK;
}

} // namespace

status_t MessageCodec::Unflatten(BMessage& message, BDataIO* stream)
{
	message.MakeEmpty();
	if (stream == nullptr)
		return Fail(message, B_BAD_VALUE);
	std::vector<uint8> bytes(kHeaderSize);
	status_t status = ReadFully(stream, bytes.data(), kHeaderSize);
	if (status != B_OK)
		return Fail(message, status);
	size_t total = CheckHeader(bytes.data());
	if (total == 0)
		return Fail(message, B_BAD_DATA);
	// The buffer grows with the bytes that actually arrive, so a header that announces more
	// than the stream holds costs no more memory than the stream does.
	size_t chunk = 64 * 1024;
	while (bytes.size() < total) {
		size_t start = bytes.size();
		size_t step = std::min(chunk, total - start);
		bytes.resize(start + step);
		status = ReadFully(stream, bytes.data() + start, step);
		if (status != B_OK)
			return Fail(message, status);
		chunk *= 2;
	}
	return Unflatten(message, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The flattened form of a message, described in docs/formats.md ("Flattened message").
//
// Writing is a copy of each field's bytes, which are kept in this layout (MessageData.h).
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
using message_internal::kMaxMessageBytes;
using message_internal::LoadU32;

// Values are stored in memory as the format lays them out (little-endian integers and IEEE
// floats), so they are copied as they are; a big-endian port would swap them here.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr uint8 kMagic[4] = {'P', 'L', 'K', 'M'};
constexpr uint16 kVersion = 1;
constexpr size_t kHeaderSize = FlattenedHeader::kSize; // magic, version, flags, total size
constexpr size_t kBodyMinSize = 8; // what, field count
constexpr size_t kMaxFlattenedSize = kMaxMessageBytes;
// Layouts nest three levels below the top (pile, pile props, ordering); the bound keeps the
// recursive reader's stack small whatever the bytes say.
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

size_t FieldFlatSize(const Field& field)
{
	return 1 + field.name.size() + 4 + 4 + (field.fixedSize != 0 ? 4 : 0) + field.Size();
}

size_t BodySize(const BMessage& message)
{
	size_t size = kBodyMinSize;
	if (const auto* data = MessageCodec::DataOf(message)) {
		for (const Field& field : data->fields)
			size += FieldFlatSize(field);
	}
	return size;
}

void WriteBody(const BMessage& message, Writer& out)
{
	const auto* data = MessageCodec::DataOf(message);
	out.U32(message.what);
	out.U32(data != nullptr ? uint32(data->fields.size()) : 0);
	if (data == nullptr)
		return;
	for (const Field& field : data->fields) {
		out.U8(uint8(field.name.size()));
		out.Bytes(field.name.data(), field.name.size());
		out.U32(field.type);
		out.U32(field.count);
		if (field.fixedSize != 0)
			out.U32(field.fixedSize);
		out.Bytes(field.Bytes(), field.Size());
	}
}

// Walking stored bodies. These bytes were checked when they arrived or were written by us, so
// the walk takes their lengths as they are.

struct FieldHeader {
	const uint8* name;
	uint8 nameLength;
	type_code type;
	uint32 count;
	uint32 fixedSize;
	const uint8* values; // the first value (after the value size of fixed-size fields)
};

const uint8* ReadFieldHeader(const uint8* at, FieldHeader* header)
{
	header->nameLength = *at++;
	header->name = at;
	at += header->nameLength;
	header->type = LoadU32(at);
	header->count = LoadU32(at + 4);
	at += 8;
	header->fixedSize = FixedSize(header->type);
	if (header->fixedSize != 0)
		at += 4;
	header->values = at;
	return at;
}

// A new field at the end of `fields` with the name, type and count of a stored header; its
// values are filled in by the caller.
Field& AddFieldFrom(std::vector<Field>& fields, const FieldHeader& header)
{
	Field& field = fields.emplace_back();
	field.name.assign(reinterpret_cast<const char*>(header.name), header.nameLength);
	field.type = header.type;
	field.count = header.count;
	field.fixedSize = header.fixedSize;
	return field;
}

struct Nesting {
	uint32 depth = 0; // messages below the walked one
	bool pointer = false;
};

const uint8* ScanBody(const uint8* at, Nesting* nesting);

// Walks `count` stored message values starting at `at`.
void ScanMessages(const uint8* at, uint32 count, Nesting* nesting)
{
	for (uint32 i = 0; i < count; i++) {
		Nesting inner;
		ScanBody(at + 4, &inner);
		nesting->depth = std::max(nesting->depth, inner.depth + 1);
		nesting->pointer = nesting->pointer || inner.pointer;
		at += 4 + LoadU32(at);
	}
}

const uint8* ScanBody(const uint8* at, Nesting* nesting)
{
	uint32 fieldCount = LoadU32(at + 4);
	at += kBodyMinSize;
	for (uint32 i = 0; i < fieldCount; i++) {
		FieldHeader header;
		at = ReadFieldHeader(at, &header);
		if (header.type == B_POINTER_TYPE)
			nesting->pointer = true;
		if (header.type == B_MESSAGE_TYPE)
			ScanMessages(at, header.count, nesting);
		if (header.fixedSize != 0) {
			at += size_t(header.count) * header.fixedSize;
		} else {
			for (uint32 v = 0; v < header.count; v++)
				at += 4 + LoadU32(at);
		}
	}
	return at;
}

// Whether a message can be written to bytes: no pointer anywhere, nesting within the bound.
status_t CheckFlattenable(const BMessage& message)
{
	const auto* data = MessageCodec::DataOf(message);
	if (data == nullptr)
		return B_OK;
	Nesting nesting;
	for (const Field& field : data->fields) {
		if (field.type == B_POINTER_TYPE)
			return B_BAD_TYPE;
		if (field.IsMessage() && (field.mayHavePointer || field.depth > uint32(kMaxDepth)))
			ScanMessages(field.Bytes(), field.count, &nesting);
	}
	if (nesting.pointer)
		return B_BAD_TYPE;
	return nesting.depth > uint32(kMaxDepth) ? B_BAD_VALUE : B_OK;
}

// Indexes a stored body into `into`'s fields, borrowing the bytes or copying them.
void IndexBody(const uint8* at, const Field& parent, bool borrow, BMessage& into)
{
	into.what = LoadU32(at);
	uint32 fieldCount = LoadU32(at + 4);
	at += kBodyMinSize;
	if (fieldCount == 0)
		return;
	std::vector<Field>& fields = MessageCodec::DataOf(into).fields;
	fields.reserve(fieldCount);
	for (uint32 i = 0; i < fieldCount; i++) {
		FieldHeader header;
		at = ReadFieldHeader(at, &header);
		Field& field = AddFieldFrom(fields, header);
		if (field.IsMessage()) {
			field.depth = parent.depth - 1;
			field.mayHavePointer = parent.mayHavePointer;
		}
		if (header.fixedSize != 0) {
			at += size_t(header.count) * header.fixedSize;
		} else {
			if (header.count > 1)
				field.offsets.reserve(header.count - 1);
			for (uint32 v = 0; v < header.count; v++) {
				if (v > 0)
					field.offsets.push_back(uint32(at - header.values));
				at += 4 + LoadU32(at);
			}
		}
		uint32 size = uint32(at - header.values);
		if (borrow) {
			field.view = header.values;
			field.viewSize = size;
		} else {
			std::memcpy(field.owned.Grow(size, field.IsSized()), header.values, size);
		}
	}
}

// Reading untrusted bytes

class Reader {
public:
	Reader(const uint8* at, size_t size) : fAt(at), fEnd(at + size) {}

	size_t Remaining() const { return size_t(fEnd - fAt); }
	bool AtEnd() const { return fAt == fEnd; }
	const uint8* Position() const { return fAt; }

	bool U8(uint8* value)
	{
		if (fAt == fEnd)
			return false;
		*value = *fAt++;
		return true;
	}
	bool U32(uint32* value)
	{
		if (Remaining() < 4)
			return false;
		*value = LoadU32(fAt);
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

uint64 Load64(const uint8* at)
{
	uint64 value;
	std::memcpy(&value, at, sizeof(value));
	return value;
}

bool HasZeroByte(uint64 word)
{
	return ((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0;
}

// Checks that a name holds no NUL and gives a key of its length, first and last eight bytes,
// which tells different names apart without comparing them in all but rare cases. The caller
// has made sure that eight more bytes (the type and count) follow the name, so a word can be
// read from its start whatever its length: every nested message's names pass through here.
bool ScanName(const uint8* name, uint32 length, uint64* key)
{
	if (length < 8) {
		uint64 mask = (uint64(1) << (8 * length)) - 1;
		uint64 word = Load64(name);
		if (HasZeroByte(word | ~mask))
			return false;
		*key = (word & mask) ^ (uint64(length) << 56);
		return true;
	}
	uint64 first = Load64(name), last = Load64(name + length - 8);
	if (HasZeroByte(first) || HasZeroByte(last))
		return false;
	for (uint32 i = 8; i + 8 < length; i += 8) {
		if (HasZeroByte(Load64(name + i)))
			return false;
	}
	*key = first ^ (last * 0x9E3779B97F4A7C15ull) ^ (uint64(length) << 56);
	return true;
}

// The names of one body, to refuse a name used twice. It is made for every nested message, so
// it starts without touching memory: no zeroed array, no hash set until one is needed.
class NameSet {
public:
	// False when the name holds a NUL or was there already.
	bool Insert(const uint8* name, uint8 length)
	{
		uint64 key;
		if (!ScanName(name, length, &key))
			return false;
		if (fCount < kFew) {
			for (uint32 i = 0; i < fCount; i++) {
				if (fKeys[i] == key && _View(i) == _View(name, length))
					return false;
			}
			fKeys[fCount] = key;
			fNames[fCount] = name;
			fLengths[fCount++] = length;
			return true;
		}
		if (!fMany) {
			fMany = std::make_unique<std::unordered_set<std::string_view>>();
			for (uint32 i = 0; i < kFew; i++)
				fMany->insert(_View(i));
		}
		return fMany->insert(_View(name, length)).second;
	}

private:
	static std::string_view _View(const uint8* name, uint8 length)
	{
		return {reinterpret_cast<const char*>(name), length};
	}
	std::string_view _View(uint32 i) const { return _View(fNames[i], fLengths[i]); }

	// Few fields: comparing keys is quicker than hashing.
	static constexpr uint32 kFew = 16;
	uint64 fKeys[kFew];
	const uint8* fNames[kFew];
	uint8 fLengths[kFew];
	uint32 fCount = 0;
	std::unique_ptr<std::unordered_set<std::string_view>> fMany;
};

bool CheckBody(Reader& in, int level, uint32* depth, BMessage* index);

// Checks the sized values of one field; `offsets` collects where values 1 .. count - 1 start.
bool CheckSizedValues(Reader& in, const FieldHeader& header, int level, uint32* depth,
                      std::vector<uint32>* offsets)
{
	bool message = header.type == B_MESSAGE_TYPE;
	if (message && level >= kMaxDepth)
		return false;
	if (uint64(header.count) * (message ? 4 + kBodyMinSize : 4) > in.Remaining())
		return false;
	if (offsets != nullptr)
		offsets->reserve(header.count - 1);
	for (uint32 v = 0; v < header.count; v++) {
		if (offsets != nullptr && v > 0)
			offsets->push_back(uint32(in.Position() - header.values));
		uint32 size;
		const uint8* bytes;
		if (!in.U32(&size) || (bytes = in.Take(size)) == nullptr)
			return false;
		if (header.type == B_STRING_TYPE && (size == 0 || bytes[size - 1] != '\0'))
			return false;
		if (message) {
			Reader nested(bytes, size);
			uint32 nestedDepth = 0;
			if (!CheckBody(nested, level + 1, &nestedDepth, nullptr) || !nested.AtEnd())
				return false;
			*depth = std::max(*depth, nestedDepth + 1);
		}
	}
	return true;
}

// Checks one field; with `index`, adds it to `index` borrowing its bytes.
bool CheckField(Reader& in, int level, NameSet& names, uint32* depth, BMessage* index)
{
	// Name length, name, type and count are checked against what is left in one go.
	FieldHeader header;
	const uint8* at = in.Position();
	if (in.Remaining() < 1)
		return false;
	header.nameLength = at[0];
	size_t headerSize = 1 + size_t(header.nameLength) + 8;
	if (header.nameLength == 0 || in.Take(headerSize) == nullptr)
		return false;
	header.name = at + 1;
	header.type = LoadU32(at + 1 + header.nameLength);
	header.count = LoadU32(at + 5 + header.nameLength);
	if (header.count == 0 || header.count > uint32(INT32_MAX))
		return false;
	// A pointer means nothing outside the program that made it, and "any" is no type.
	if (header.type == B_POINTER_TYPE || header.type == B_ANY_TYPE)
		return false;
	if (!names.Insert(header.name, header.nameLength))
		return false;
	header.fixedSize = FixedSize(header.type);
	Field* field = nullptr;
	if (index != nullptr)
		field = &AddFieldFrom(MessageCodec::DataOf(*index).fields, header);
	uint32 fieldDepth = 0;
	if (header.fixedSize != 0) {
		uint64 size = 4 + uint64(header.count) * header.fixedSize;
		if (size > in.Remaining() || LoadU32(in.Position()) != header.fixedSize)
			return false;
		header.values = in.Take(size_t(size)) + 4;
	} else {
		header.values = in.Position();
		if (!CheckSizedValues(in, header, level, &fieldDepth,
		                      field != nullptr && header.count > 1 ? &field->offsets : nullptr))
			return false;
	}
	*depth = std::max(*depth, fieldDepth);
	if (field != nullptr) {
		field->view = header.values;
		field->viewSize = uint32(in.Position() - header.values);
		field->depth = fieldDepth;
	}
	return true;
}

// Checks a body at nesting `level`; `depth` receives the nesting below it. With `index`, the
// top-level fields are added to it as they are checked.
bool CheckBody(Reader& in, int level, uint32* depth, BMessage* index)
{
	uint32 what, fieldCount;
	if (!in.U32(&what) || !in.U32(&fieldCount)
	    || uint64(fieldCount) * kFieldMinSize > in.Remaining())
		return false;
	if (index != nullptr) {
		index->what = what;
		if (fieldCount > 0)
			MessageCodec::DataOf(*index).fields.reserve(fieldCount);
	}
	NameSet names;
	for (uint32 i = 0; i < fieldCount; i++) {
		if (!CheckField(in, level, names, depth, index))
			return false;
	}
	return true;
}

// The total size the header announces, or 0 when the header is not ours.
size_t CheckHeader(const uint8* header)
{
	uint16 version, flags;
	std::memcpy(&version, header + 4, 2);
	std::memcpy(&flags, header + 6, 2);
	uint32 total = LoadU32(header + 8);
	if (std::memcmp(header, kMagic, 4) != 0 || version != kVersion || flags != 0
	    || total < kHeaderSize + kBodyMinSize || total > kMaxFlattenedSize)
		return 0;
	return total;
}

} // namespace

FlattenedHeader ReadFlattenedHeader(const void* bytes, size_t size)
{
	using Fault = FlattenedHeader::Fault;
	FlattenedHeader header;
	const auto* at = static_cast<const uint8*>(bytes);
	if (size == 0 || at == nullptr) {
		header.fault = Fault::kEmpty;
		return header;
	}
	if (size < kHeaderSize) {
		header.fault = Fault::kTooShort;
		return header;
	}
	if (std::memcmp(at, kMagic, sizeof(kMagic)) != 0) {
		header.fault = Fault::kNoMagic;
		return header;
	}
	std::memcpy(&header.version, at + 4, 2);
	header.total = LoadU32(at + 8);
	if (header.version != kVersion)
		header.fault = Fault::kOtherVersion;
	else if (CheckHeader(at) == 0)
		header.fault = Fault::kBadHeader;
	else if (header.total > size)
		header.fault = Fault::kCutShort;
	return header;
}

namespace {

status_t Fail(BMessage& message, status_t status)
{
	message.MakeEmpty();
	message.what = 0;
	return status;
}

// Checks a body that `block` keeps alive and makes it the message's content.
status_t Adopt(BMessage& message, std::shared_ptr<const void> block, const uint8* body, size_t size)
{
	Reader in(body, size);
	uint32 depth = 0;
	try {
		if (!CheckBody(in, 0, &depth, &message) || !in.AtEnd())
			return Fail(message, B_BAD_DATA);
	} catch (const std::bad_alloc&) {
		return Fail(message, B_NO_MEMORY);
	}
	if (!message.IsEmpty())
		MessageCodec::DataOf(message).block = std::move(block);
	return B_OK;
}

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

// Whether the stream says that `size` more bytes are there to read: a file or a buffer does.
bool HoldsAtLeast(BDataIO* stream, size_t size)
{
	auto* positioned = dynamic_cast<BPositionIO*>(stream);
	off_t total = 0;
	if (positioned == nullptr || positioned->GetSize(&total) != B_OK)
		return false;
	const off_t position = positioned->Position();
	return position >= 0 && total >= position && uint64(total - position) >= size;
}

// Reads a body that the stream holds whole in one piece, into the block the message keeps.
status_t ReadWhole(BMessage& message, BDataIO* stream, size_t bodySize)
{
	std::shared_ptr<uint8[]> block(new (std::nothrow) uint8[bodySize]);
	if (block == nullptr)
		return Fail(message, B_NO_MEMORY);
	if (status_t status = ReadFully(stream, block.get(), bodySize); status != B_OK)
		return Fail(message, status);
	// Emptied only now: the stream may read from the message's own bytes.
	message.MakeEmpty();
	const uint8* body = block.get();
	return Adopt(message, std::move(block), body, bodySize);
}

} // namespace

std::vector<uint8> MessageCodec::StoredValue(const BMessage& message)
{
	size_t size = BodySize(message);
	std::vector<uint8> stored(4 + size);
	Writer out(stored.data());
	out.U32(uint32(size));
	WriteBody(message, out);
	return stored;
}

size_t MessageCodec::StoredBodySize(const BMessage& message)
{
	return BodySize(message);
}

void MessageCodec::StoreBody(const BMessage& message, uint8* at)
{
	Writer out(at);
	WriteBody(message, out);
}

void MessageCodec::TakeNested(const BMessage& owner, const Field& field, uint32 index,
                              BMessage& into)
{
	// Built aside first: `into` may be `owner` itself.
	BMessage nested;
	bool borrow = field.view != nullptr;
	IndexBody(field.Bytes() + field.OffsetOf(index) + 4, field, borrow, nested);
	if (borrow && !nested.IsEmpty())
		DataOf(nested).block = DataOf(owner)->block;
	into = std::move(nested);
}

ssize_t MessageCodec::FlattenedSize(const BMessage& message)
{
	status_t status = CheckFlattenable(message);
	if (status != B_OK)
		return status;
	size_t total = kHeaderSize + BodySize(message);
	return total > kMaxFlattenedSize ? ssize_t(B_BAD_VALUE) : ssize_t(total);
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
	const auto* bytes = reinterpret_cast<const uint8*>(buffer);
	if (bytes == nullptr || size < kHeaderSize)
		return Fail(message, B_BAD_DATA);
	size_t total = CheckHeader(bytes);
	if (total == 0 || total > size)
		return Fail(message, B_BAD_DATA);
	// The message keeps a copy of its bytes and reads from it: the caller's buffer is neither
	// kept nor read twice. The copy is taken before the message is emptied, since the buffer
	// may be one of its own values or lie in the bytes it was read from.
	size_t bodySize = total - kHeaderSize;
	std::shared_ptr<uint8[]> block(new (std::nothrow) uint8[bodySize]);
	if (block == nullptr)
		return Fail(message, B_NO_MEMORY);
	std::memcpy(block.get(), bytes + kHeaderSize, bodySize);
	message.MakeEmpty();
	const uint8* body = block.get();
	return Adopt(message, std::move(block), body, bodySize);
}

status_t MessageCodec::Unflatten(BMessage& message, BDataIO* stream)
{
	if (stream == nullptr)
		return Fail(message, B_BAD_VALUE);
	uint8 header[kHeaderSize];
	status_t status = ReadFully(stream, header, kHeaderSize);
	if (status != B_OK)
		return Fail(message, status);
	size_t total = CheckHeader(header);
	if (total == 0)
		return Fail(message, B_BAD_DATA);
	size_t bodySize = total - kHeaderSize;
	if (HoldsAtLeast(stream, bodySize))
		return ReadWhole(message, stream, bodySize);
	// The buffer grows with the bytes that actually arrive, so a header that announces more
	// than the stream holds costs no more memory than the stream does.
	auto body = std::make_shared<std::vector<uint8>>();
	size_t chunk = 64 * 1024;
	while (body->size() < bodySize) {
		size_t start = body->size();
		size_t step = std::min(chunk, bodySize - start);
		body->resize(start + step);
		status = ReadFully(stream, body->data() + start, step);
		if (status != B_OK)
			return Fail(message, status);
		chunk *= 2;
	}
	// Emptied only now: the stream may read from the message's own bytes.
	message.MakeEmpty();
	const uint8* bytes = body->data();
	return Adopt(message, std::move(body), bytes, bodySize);
}

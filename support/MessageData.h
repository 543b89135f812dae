// The inside of a BMessage, shared by the container (Message.cpp) and its byte format
// (MessageCodec.cpp). Not part of the platform API.
//
// A message is a vector of fields in order of first adding. Each field keeps all of its values
// in one byte store: fixed-size values (bool, int16, int32, float, point, rect, pointer) packed
// back to back, so value i sits at i * size; variable-size values (strings, refs, raw data) as
// [uint32 size][uint32 0][bytes][zero padding to 8]. Nested messages live in their own vector.
//
// Small fixed-size fields (one rect, four int32) fit in the store's inline bytes and cost no
// allocation. Variable-size values always live on the heap so that a pointer handed out by
// FindString survives fields being added, removed or moved around it.
#pragma once

#include "Message.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace message_internal {

// Fixed-size types and their value sizes; 0 for variable-size types and for messages.
constexpr uint32 FixedSize(type_code type)
{
	switch (type) {
	case B_BOOL_TYPE:
		return 1;
	case B_INT16_TYPE:
		return 2;
	case B_INT32_TYPE:
	case B_FLOAT_TYPE:
		return 4;
	case B_POINT_TYPE:
		return 8;
	case B_RECT_TYPE:
		return 16;
	case B_POINTER_TYPE:
		return sizeof(void*);
	default:
		return 0;
	}
}

constexpr uint32 kVariableHeader = 8;

constexpr uint32 PaddedTo8(uint32 size)
{
	return (size + 7u) & ~7u;
}

// Growable bytes with 16 inline bytes; the heap form is stable under moves.
class ValueBytes {
public:
	ValueBytes() = default;
	ValueBytes(const ValueBytes& other) { _CopyFrom(other); }
	ValueBytes(ValueBytes&& other) noexcept { _StealFrom(other); }
	ValueBytes& operator=(const ValueBytes& other)
	{
		if (this != &other) {
			_Release();
			_CopyFrom(other);
		}
		return *this;
	}
	ValueBytes& operator=(ValueBytes&& other) noexcept
	{
		if (this != &other) {
			_Release();
			_StealFrom(other);
		}
		return *this;
	}
	~ValueBytes() { _Release(); }

	uint8* Data() { return fHeap != nullptr ? fHeap : fInline; }
	const uint8* Data() const { return fHeap != nullptr ? fHeap : fInline; }
	uint32 Size() const { return fSize; }

	// Makes room for `capacity` bytes in all; `onHeap` moves even small contents to the heap.
	void Reserve(uint32 capacity, bool onHeap)
	{
		if (capacity <= fCapacity && (fHeap != nullptr || !onHeap))
			return;
		if (capacity < fCapacity)
			capacity = fCapacity;
		auto* grown = static_cast<uint8*>(fHeap != nullptr ? std::realloc(fHeap, capacity)
		                                                   : std::malloc(capacity));
		if (grown == nullptr)
			throw std::bad_alloc();
		if (fHeap == nullptr && fSize > 0)
			std::memcpy(grown, fInline, fSize);
		fHeap = grown;
		fCapacity = capacity;
	}

	// Appends `size` uninitialised bytes and returns where they start.
	uint8* Grow(uint32 size, bool onHeap)
	{
		uint32 needed = fSize + size;
		if (needed > fCapacity || (onHeap && fHeap == nullptr))
			Reserve(needed > fCapacity ? std::max(needed, fCapacity * 2) : fCapacity, onHeap);
		uint8* at = Data() + fSize;
		fSize = needed;
		return at;
	}

	// Replaces `oldSize` bytes at `offset` by `newSize` bytes and returns where they start.
	uint8* Splice(uint32 offset, uint32 oldSize, uint32 newSize, bool onHeap)
	{
		uint32 tail = fSize - offset - oldSize;
		if (newSize > oldSize)
			Grow(newSize - oldSize, onHeap);
		else
			fSize -= oldSize - newSize;
		uint8* at = Data() + offset;
		std::memmove(at + newSize, at + oldSize, tail);
		return at;
	}

	bool operator==(const ValueBytes& other) const
	{
		return fSize == other.fSize && std::memcmp(Data(), other.Data(), fSize) == 0;
	}

private:
	void _Release()
	{
		std::free(fHeap);
		fHeap = nullptr;
		fSize = 0;
		fCapacity = kInline;
	}
	void _CopyFrom(const ValueBytes& other)
	{
		if (other.fHeap != nullptr)
			Reserve(std::max(other.fSize, kInline + 1), true);
		std::memcpy(Data(), other.Data(), other.fSize);
		fSize = other.fSize;
	}
	void _StealFrom(ValueBytes& other)
	{
		fHeap = std::exchange(other.fHeap, nullptr);
		fSize = std::exchange(other.fSize, 0);
		fCapacity = std::exchange(other.fCapacity, kInline);
		if (fHeap == nullptr)
			std::memcpy(fInline, other.fInline, fSize);
	}

	static constexpr uint32 kInline = 16;

	uint8* fHeap = nullptr;
	uint32 fSize = 0;
	uint32 fCapacity = kInline;
	alignas(8) uint8 fInline[kInline];
};

struct Field {
	std::string name;
	type_code type = 0;
	uint32 count = 0;
	uint32 fixedSize = 0; // 0: variable-size values, or messages
	ValueBytes bytes;
	std::vector<BMessage> messages;

	bool IsMessage() const { return type == B_MESSAGE_TYPE; }
	bool IsVariable() const { return fixedSize == 0 && !IsMessage(); }

	bool operator==(const Field& other) const = default;
};

} // namespace message_internal

struct BMessage::Data {
	std::vector<message_internal::Field> fields;
	bool dropped = false;
	BPoint dropPoint;
};

// The container's friend: access to a message's inside for the byte format and the helpers.
class MessageCodec {
public:
	static BMessage::Data& DataOf(BMessage& message)
	{
		if (!message.fData)
			message.fData = std::make_unique<BMessage::Data>();
		return *message.fData;
	}
	static const BMessage::Data* DataOf(const BMessage& message) { return message.fData.get(); }

	// Both defined in MessageCodec.cpp; see docs/formats.md for the bytes.
	static ssize_t FlattenedSize(const BMessage& message);
	static status_t Flatten(const BMessage& message, char* buffer, size_t size);
	static status_t Unflatten(BMessage& message, const char* buffer, size_t size);
	static status_t Unflatten(BMessage& message, BDataIO* stream);
};

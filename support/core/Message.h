// BMessage: a `what` code and named, typed fields, each holding one or more values indexed
// from 0 in the order they were added. Commands, records passed between windows and the
// layout and game files all travel as messages.
//
// The container is one generic core (AddData / FindData / ReplaceData over a name, a type and
// an index); the typed accessors are one-line relays onto it. Lookups distinguish "no such
// name" (B_NAME_NOT_FOUND), "wrong type" (B_BAD_TYPE) and "no such index" (B_BAD_INDEX), and
// a failed Find leaves its destination untouched.
#pragma once

#include "EntryRef.h"
#include "Point.h"
#include "Rect.h"
#include "SupportDefs.h"
#include "TypeCodes.h"

#include <memory>
#include <string>
#include <vector>

class BDataIO;
class BMessageValues;

class BMessage {
public:
	BMessage();
	explicit BMessage(uint32 what);
	BMessage(const BMessage& other);
	BMessage(BMessage&& other) noexcept;
	BMessage& operator=(const BMessage& other);
	BMessage& operator=(BMessage&& other) noexcept;
	~BMessage();

	// Drops every field and keeps `what`.
	status_t MakeEmpty();
	bool IsEmpty() const;
	int32 CountNames(type_code type = B_ANY_TYPE) const;

	// Name, type and value count of the field at `index` in order of first adding.
	status_t GetInfo(type_code type, int32 index, const char** name, type_code* typeFound,
	                 int32* countFound = nullptr) const;
	// Type and value count of the named field.
	status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = nullptr) const;
	bool HasField(const char* name, type_code type = B_ANY_TYPE, int32 index = 0) const;

	// The generic core. Fixed-size types must be added with their exact size, strings with
	// their terminating NUL; B_MESSAGE_TYPE data is a flattened message. FindData hands out
	// the bytes of fixed-size, string, ref and raw values, with no particular alignment (copy
	// them out with memcpy rather than casting the pointer); a message field answers
	// B_BAD_TYPE (use FindMessage).
	status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes);
	status_t FindData(const char* name, type_code type, int32 index, const void** data,
	                  ssize_t* numBytes) const;
	status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
	status_t ReplaceData(const char* name, type_code type, int32 index, const void* data,
	                     ssize_t numBytes);
	status_t RemoveName(const char* name);
	status_t RemoveData(const char* name, int32 index = 0);

	status_t AddBool(const char* name, bool value);
	status_t AddInt16(const char* name, int16 value);
	status_t AddInt32(const char* name, int32 value);
	status_t AddFloat(const char* name, float value);
	status_t AddPoint(const char* name, BPoint value);
	status_t AddRect(const char* name, BRect value);
	status_t AddString(const char* name, const char* value);
	status_t AddString(const char* name, const std::string& value);
	status_t AddPointer(const char* name, const void* value);
	status_t AddMessage(const char* name, const BMessage* value);
	// Adds value `index` of another message's field as it is kept there, without building it
	// as a message first: what a writer that repeats a few messages many times adds.
	status_t AddMessage(const char* name, const BMessageValues& values, int32 index);
	status_t AddRef(const char* name, const entry_ref* value);

	status_t FindBool(const char* name, int32 index, bool* value) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindInt16(const char* name, int32 index, int16* value) const;
	status_t FindInt16(const char* name, int16* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindFloat(const char* name, int32 index, float* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindPoint(const char* name, int32 index, BPoint* value) const;
	status_t FindPoint(const char* name, BPoint* value) const;
	status_t FindRect(const char* name, int32 index, BRect* value) const;
	status_t FindRect(const char* name, BRect* value) const;
	// The pointer stays valid while the field is neither changed nor removed.
	status_t FindString(const char* name, int32 index, const char** value) const;
	status_t FindString(const char* name, const char** value) const;
	status_t FindString(const char* name, int32 index, std::string* value) const;
	status_t FindString(const char* name, std::string* value) const;
	status_t FindPointer(const char* name, int32 index, void** value) const;
	status_t FindPointer(const char* name, void** value) const;
	// Replaces the whole content of `value`, `what` included.
	status_t FindMessage(const char* name, int32 index, BMessage* value) const;
	status_t FindMessage(const char* name, BMessage* value) const;
	status_t FindRef(const char* name, int32 index, entry_ref* value) const;
	status_t FindRef(const char* name, entry_ref* value) const;

	bool HasBool(const char* name, int32 index = 0) const;
	bool HasInt16(const char* name, int32 index = 0) const;
	bool HasInt32(const char* name, int32 index = 0) const;
	bool HasFloat(const char* name, int32 index = 0) const;
	bool HasPoint(const char* name, int32 index = 0) const;
	bool HasRect(const char* name, int32 index = 0) const;
	bool HasString(const char* name, int32 index = 0) const;
	bool HasPointer(const char* name, int32 index = 0) const;
	bool HasMessage(const char* name, int32 index = 0) const;
	bool HasRef(const char* name, int32 index = 0) const;

	status_t ReplaceBool(const char* name, int32 index, bool value);
	status_t ReplaceBool(const char* name, bool value);
	status_t ReplaceInt32(const char* name, int32 index, int32 value);
	status_t ReplaceInt32(const char* name, int32 value);
	status_t ReplacePoint(const char* name, int32 index, BPoint value);
	status_t ReplacePoint(const char* name, BPoint value);
	status_t ReplaceRect(const char* name, int32 index, BRect value);
	status_t ReplaceRect(const char* name, BRect value);
	status_t ReplaceString(const char* name, int32 index, const char* value);
	status_t ReplaceString(const char* name, const char* value);
	status_t ReplaceMessage(const char* name, int32 index, const BMessage* value);
	status_t ReplaceMessage(const char* name, const BMessage* value);
	status_t ReplaceInt16(const char* name, int32 index, int16 value);
	status_t ReplaceFloat(const char* name, int32 index, float value);
	status_t ReplacePointer(const char* name, int32 index, const void* value);
	status_t ReplaceRef(const char* name, int32 index, const entry_ref* value);

	// Flattening: the byte format is described in docs/formats.md. A message with a pointer
	// field anywhere in it does not flatten (B_BAD_TYPE). A failed Unflatten returns an error
	// and leaves the message empty, `what` 0.
	ssize_t FlattenedSize() const;
	status_t Flatten(char* buffer, ssize_t size) const;
	status_t Flatten(BDataIO* stream, ssize_t* size = nullptr) const;
	std::vector<char> Flatten() const; // empty when the message cannot be flattened
	status_t Unflatten(const char* buffer, size_t size);
	status_t Unflatten(BDataIO* stream);

	// Set by the drag session of the view layer when it delivers a dropped message.
	bool WasDropped() const;
	BPoint DropPoint() const;
	void SetDropped(BPoint dropPoint);

	// Deep, field-by-field equality of `what`, names, types, indexes and values.
	bool operator==(const BMessage& other) const;

	uint32 what = 0;

private:
	friend class MessageCodec;
	struct Data;
	std::unique_ptr<Data> fData;
};

// What the first bytes of a file say about the flattened message in it, read without
// trusting them, so that a reader can tell why bytes that do not unflatten hold no message.
struct FlattenedHeader {
	// The bytes a header takes: enough to read to tell every fault.
	static constexpr size_t kSize = 12;

	enum class Fault {
		kNone,         // the header holds; the body may still be malformed
		kEmpty,        // no bytes at all
		kTooShort,     // fewer bytes than a header
		kNoMagic,      // the bytes do not start with a message's magic word
		kOtherVersion, // a version of the format this reader does not read
		kBadHeader,    // flags or a size that no flattened message has
		kCutShort,     // fewer bytes than the header announces
	};
	Fault fault = Fault::kNone;
	uint16 version = 0; // as stored, once the magic word is there
	uint32 total = 0;   // the size the header announces
};

FlattenedHeader ReadFlattenedHeader(const void* bytes, size_t size);

// The flattened form of a message; see docs/formats.md.
#include "DataIO.h"
#include "MessageData.h"

ssize_t MessageCodec::FlattenedSize(const BMessage&)
{
	return B_ERROR;
}

status_t MessageCodec::Flatten(const BMessage&, char*, size_t)
{
	return B_ERROR;
}

status_t MessageCodec::Unflatten(BMessage& message, const char*, size_t)
{
	message.MakeEmpty();
	message.what = 0;
	return B_ERROR;
}

status_t MessageCodec::Unflatten(BMessage& message, BDataIO*)
{
	message.MakeEmpty();
	message.what = 0;
	return B_ERROR;
}

// Reads a message from arbitrary bytes. Whatever reads must flatten again and read back equal,
// byte for byte: the reader may refuse input, but never crash, leak or accept what it cannot
// write.
#include "Message.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMessage message;
	if (message.Unflatten(reinterpret_cast<const char*>(data), size) != B_OK) {
		if (!message.IsEmpty() || message.what != 0)
			std::abort();
		return 0;
	}
	std::vector<char> bytes = message.Flatten();
	if (bytes.empty())
		std::abort();
	BMessage again;
	if (again.Unflatten(bytes.data(), bytes.size()) != B_OK || !(again == message)
	    || again.Flatten() != bytes)
		std::abort();
	return 0;
}

// The resource-file reader on arbitrary bytes, and deck loading on whatever it accepts. A file
// that reads must list only resources that load, and write back to bytes that read the same.
#include "Deck.h"
#include "Resources.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BResources resources;
	if (!resources.SetTo(data, size).IsOk()) {
		if (resources.CountResources() != 0)
			std::abort();
		return 0;
	}
	for (const BResources::Info& info : resources.ResourceInfos()) {
		size_t found = 0;
		if (resources.LoadResource(info.type, info.id, &found) == nullptr || found != info.size)
			std::abort();
	}
	std::vector<uint8> bytes = resources.Flatten();
	BResources again;
	if (!again.SetTo(bytes.data(), bytes.size()).IsOk() || again.Flatten() != bytes)
		std::abort();

	std::unique_ptr<BBitmap> empty, cont, stop;
	auto deck = DECK::Load(resources, &empty, &cont, &stop);
	if (deck.IsOk()) {
		DECK& loaded = *deck.Value();
		if (loaded.CountCards() != loaded.get_info().numsuits * loaded.get_info().numvalues)
			std::abort();
		while (loaded.NextCard() != nullptr) {
		}
	} else if (empty || cont || stop) {
		std::abort();
	}
	return 0;
}

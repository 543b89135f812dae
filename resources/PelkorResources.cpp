#include "PelkorResources.h"

#include "IEApplication.h"

#include <iterator>

const char kPelkorSignature[] = "application/x-vnd.Halvorn-Pelkor";
const char kPelkorGameFileType[] = "application/x-vnd.Halvorn.game";

namespace {

#include "EmbeddedLayouts.inc"

const char* kLayoutTexts[std::size(kEmbeddedLayouts)];

const ApplicationResources& PelkorResources()
{
	static const ApplicationResources resources = [] {
		for (size_t i = 0; i < std::size(kEmbeddedLayouts); i++)
			kLayoutTexts[i] = reinterpret_cast<const char*>(kEmbeddedLayouts[i]);
		return ApplicationResources{kPelkorSignature, kPelkorGameFileType, kLayoutTexts,
		                            std::size(kLayoutTexts)};
	}();
	return resources;
}

// Registration runs during static initialisation of this file, which the linker keeps because
// the program names kPelkorSignature.
[[maybe_unused]] const bool kRegistered = IEApplication::RegisterResources(&PelkorResources());

} // namespace

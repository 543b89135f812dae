#include "IEApplication.h"

#include "WindowLayout.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::vector<const ApplicationResources*>& Registry()
{
	static std::vector<const ApplicationResources*> registry;
	return registry;
}

const ApplicationResources* ResourcesOf(const char* signature)
{
	for (const ApplicationResources* resources : Registry()) {
		if (signature != nullptr && std::strcmp(resources->signature, signature) == 0)
			return resources;
	}
	return nullptr;
}

} // namespace

struct IEApplication::Private {
	const ApplicationResources* resources = nullptr;
	std::vector<WindowLayout> layouts;
	status_t status = B_NO_INIT;

	void Open(const char* signature);
};

void IEApplication::Private::Open(const char* signature)
{
	resources = ResourcesOf(signature);
	if (resources == nullptr) {
		status = B_NAME_NOT_FOUND;
		return;
	}
	status = B_OK;
	for (size_t i = 0; i < resources->layoutCount; i++) {
		Result<WindowLayout> layout = WindowLayout::Parse(resources->layoutTexts[i]);
		if (!layout) {
			// A broken layout is a fault of the build, not of the user; say where it is.
			std::fprintf(stderr, "window layout %zu: %s\n", i, layout.Reason().c_str());
			status = B_BAD_DATA;
			continue;
		}
		layouts.push_back(layout.TakeValue());
	}
}

IEApplication::IEApplication(const char* signature)
    : BApplication(signature), fPrivate(std::make_unique<Private>())
{
	fPrivate->Open(signature);
}

IEApplication::~IEApplication() = default;

status_t IEApplication::InitCheck() const
{
	return fPrivate->status;
}

const WindowLayout* IEApplication::FindLayout(const char* name) const
{
	for (const WindowLayout& layout : fPrivate->layouts) {
		if (name != nullptr && layout.name == name)
			return &layout;
	}
	return nullptr;
}

const char* IEApplication::DeclaredFileType() const
{
	return fPrivate->resources != nullptr ? fPrivate->resources->fileType : "";
}

IEApplication* IEApplication::Current()
{
	return dynamic_cast<IEApplication*>(be_app);
}

bool IEApplication::RegisterResources(const ApplicationResources* resources)
{
	if (resources != nullptr && ResourcesOf(resources->signature) == nullptr)
		Registry().push_back(resources);
	return true;
}

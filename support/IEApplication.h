// IEApplication: an application that builds its windows from layouts kept in its own resources.
//
// A program's resources are compiled into it (see resources/) and registered, under the
// program's signature, before main runs. Constructing the application with that signature
// opens them: every layout is read once, and IEWindow asks the running application for the
// layout it is named after.
#pragma once

#include "Application.h"

#include <cstddef>
#include <memory>

struct WindowLayout;

// What a program keeps in its resources: its signature, the document type it declares and
// the JSON texts of its window layouts. The texts must live as long as the program.
struct ApplicationResources {
	const char* signature;
	const char* fileType;
	const char* const* layoutTexts;
	size_t layoutCount;
};

class IEApplication : public BApplication {
public:
	explicit IEApplication(const char* signature);
	~IEApplication() override;

	// B_OK once the resources of the signature are open and every layout in them was read;
	// B_NAME_NOT_FOUND when no resources carry the signature, B_BAD_DATA when a layout is broken.
	status_t InitCheck() const;
	// The layout of that name from the resources, or nullptr.
	const WindowLayout* FindLayout(const char* name) const;
	// The document type the resources declare, "" without resources.
	const char* DeclaredFileType() const;

	// The running application when it is an IEApplication, or nullptr.
	static IEApplication* Current();
	// Makes a program's compiled-in resources known; returns true so that it can run from a
	// static initialiser.
	static bool RegisterResources(const ApplicationResources* resources);

private:
	struct Private;
	std::unique_ptr<Private> fPrivate;
};

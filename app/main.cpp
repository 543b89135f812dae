// pelkor: the card game. It takes no arguments and keeps no settings.
#include "PelkorApp.h"

int main()
{
	auto* app = new PELKOR_APP();
	app->Run();
	delete app;
	return 0;
}

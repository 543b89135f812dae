// The resources compiled into Pelkor: its signature, the document type it declares and the
// layouts of its three windows. Naming either constant links them into the program, which
// registers them with IEApplication before main runs; an IEApplication constructed with the
// signature then opens them.
#pragma once

extern const char kPelkorSignature[];
extern const char kPelkorGameFileType[];

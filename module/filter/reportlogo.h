#pragma once
// The company logo in a report header, shared by both report frames.

namespace platform::report {
class Image;
}

namespace orbek {

namespace filter {

// Puts the current company's logo into `image` the first time it is asked
// for a report (the image's tag notes it), so that many pages or passes
// read it once. A missing or unreadable logo leaves the image empty.
void CarregaLogotipo(platform::report::Image &image);

} // namespace filter

} // namespace orbek

#pragma once
// Marks a text a player sees, so the catalogue extraction finds it. It stays the English source
// text here; the UI text element and the immediate text drawing translate it where it is shown.
#define N_(text) text

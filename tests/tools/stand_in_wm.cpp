// A small window manager for the end-to-end tests (being written).
int main() { return 2; }

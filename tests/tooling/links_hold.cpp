// Nothing to run: that this program links at all is the check.
int main() { return 0; }

/* A process that loads no shared library and exits: the floor of a launch. */
int main(void) { return 0; }

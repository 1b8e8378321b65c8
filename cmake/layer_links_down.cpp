// Linked with every object of one layer of the game and the layers below it: the program only has
// to link, which it does only when no object of the layer calls one above.
int main() { return 0; }

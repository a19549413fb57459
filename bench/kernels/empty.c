/* Does nothing: its run time is the cost of starting a program under Wine. */
int main(void) { return 0; }
